#!/usr/bin/python3
"""Turns a tree of content into the files that the packer takes.

Every file is copied, except for the folders named Sources. Their *.recipes files say, one line each, which picture,
sound or video to make from which text source:

    OUTPUT <- SOURCE key=value ...

Recipes and sources are Jinja templates, so one source can give a whole family. Results are cached by the hash of the
expanded source, and files that have not changed are left untouched.
"""

import argparse
import filecmp
import hashlib
import os
import shlex
import shutil
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
from fnmatch import fnmatch
from pathlib import Path

import pictures
import sounds
import templates
import videos

SOURCES = "Sources"
MAKERS = {".png": pictures, ".jpg": pictures, ".ogg": sounds, ".mp4": videos}


@dataclass
class Recipe:
    output: Path
    source: str
    values: dict
    search_path: tuple
    origin: str


def parse_value(text):
    for kind in (int, float):
        try:
            return kind(text)
        except ValueError:
            pass
    return text


def read_recipes(root, kit):
    for file in sorted(root.glob(f"**/{SOURCES}/**/*.recipes")):
        sources = next(folder for folder in file.parents if folder.name == SOURCES)
        search_path = (sources, kit)
        for line in templates.expand(search_path, str(file.relative_to(sources)), {}).splitlines():
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            words = shlex.split(line)
            if len(words) < 3 or words[1] != "<-" or Path(words[0]).suffix not in MAKERS:
                sys.exit(f"{file}: not a recipe: {line.strip()}")
            values = {key: parse_value(value) for key, _, value in (word.partition("=") for word in words[3:])}
            yield Recipe(sources.parent.relative_to(root) / words[0], words[2], values, search_path, str(file))


def make(recipe, cache):
    """Returns the cached file that holds the recipe's result, making it first when needed."""
    suffix = recipe.output.suffix
    maker = MAKERS[suffix]
    try:
        expanded = maker.expand(recipe)
        digest = hashlib.sha256(Path(maker.__file__).read_bytes() + repr(expanded).encode())
        cached = cache / (digest.hexdigest() + suffix)
        if not cached.exists():
            with tempfile.TemporaryDirectory(dir=cache) as scratch:
                result = Path(scratch) / ("result" + suffix)
                maker.make(expanded, result)
                result.replace(cached)
        return cached
    except Exception as error:
        raise RuntimeError(f"{recipe.origin}: {recipe.output} <- {recipe.source}: {error}") from None


def place(source, target):
    if not target.exists() or not filecmp.cmp(source, target, shallow=False):
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(source, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", type=Path, help="the content tree")
    parser.add_argument("output", type=Path, help="the folder to fill; other files in it are removed")
    parser.add_argument("--kit", type=Path, default=Path(__file__).parents[2] / "art", help="shared sources")
    parser.add_argument("--cache", type=Path, default=os.environ.get("VELMORA_RENDER_CACHE"))
    parser.add_argument("--only", default="*", metavar="PATTERN", help="make only the outputs that match")
    options = parser.parse_args()

    cache = options.cache or options.output.parent / "render-cache"
    cache.mkdir(parents=True, exist_ok=True)
    files = {
        file.relative_to(options.root): file
        for file in options.root.rglob("*")
        if file.is_file() and SOURCES not in file.relative_to(options.root).parts
    }
    recipes = [recipe for recipe in read_recipes(options.root, options.kit) if fnmatch(recipe.output, options.only)]
    # The slow kinds go first, so that no core is left waiting for the last video.
    recipes.sort(key=lambda recipe: [".mp4", ".jpg", ".ogg", ".png"].index(recipe.output.suffix))
    with ProcessPoolExecutor() as pool:
        try:
            files.update(zip((recipe.output for recipe in recipes), pool.map(make, recipes, [cache] * len(recipes))))
        except RuntimeError as error:
            pool.shutdown(cancel_futures=True)
            sys.exit(str(error))

    for name, source in files.items():
        place(source, options.output / name)
    if options.only == "*":
        for file in list(options.output.rglob("*")):
            if file.is_file() and file.relative_to(options.output) not in files:
                file.unlink()


if __name__ == "__main__":
    main()
