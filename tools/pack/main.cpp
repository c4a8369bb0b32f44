// velmora-pack: story folders and the app's assets in, the content server's files and the built-in resources out.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <exception>

#include "pack/packer.h"

// Leaves with 0 after a run, even one that had nothing to replace, and with 1 and a message on
// stderr when packing throws.
int main(int argc, char** argv) {
    velmora::pack::Options options;
    CLI::App app(
        "Packs the stories into bundles, with their lists and catalogue, and the app's assets into the "
        "built-in resources. Nothing is written unless everything could be made.");
    app.add_option("--stories", options.stories, "folder with one folder per story, named by its number")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--assets", options.assets, "folder of the app's own assets")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--output", options.output, "folder to write; Work/Android/ and resources.bundle go there")
        ->required();
    // Without this flag the optional stays empty and the stories are read from --stories alone.
    app.add_option("--overlay", options.overlay, "folder shaped like --stories whose files replace or add to its own")
        ->check(CLI::ExistingDirectory);
    // The macro returns from main by itself on a bad argument or --help, so the code below runs
    // with every required option given.
    CLI11_PARSE(app, argc, argv);

    try {
        const auto summary = velmora::pack::Pack(options);
        // Silence means that no file was replaced; the bundle count takes in unchanged bundles
        // too.
        if (summary.filesWritten > 0) {
            fmt::print("velmora-pack: {} bundles, {} files written\n", summary.bundles, summary.filesWritten);
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora-pack: {}\n", error.what());
        return 1;
    }
}
