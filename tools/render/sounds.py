"""Ogg music from ABC tunes.

A recipe that gives `tempo` (quarter notes a minute) and `loop` (the tune's length in quarter notes) makes a track that
loops without a seam: what rings on past the last bar is laid over the first, where it would sound when the track
starts again.

A voice that swells in slowly, such as a held note whose sound takes seconds to reach its level, would start the loop
quieter than it ends. For such a tune the recipe also gives `settle` (quarter notes): the tune plays that long before
the loop and goes on past its end, and the track is cut from the stretch between, once the voices have settled. The
tune should end its first stretch as the loop ends and go on after the loop as it begins, so that what rings into the
loop's start is already in it: simplest, it plays the loop three times over with its held notes tied across, and
`settle` is at least one loop and less than two, chosen where a held voice stands at the same level at both ends. Held
notes then run on through the seam, and the render just past the loop's end is blended into its start over a fifth of
a second, with the power kept even, so that they do not click.
"""

import templates
from programs import ffmpeg, run

SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
SAMPLE_RATE = 44100
GAIN = 0.6
BLEND = 0.2


def expand(recipe):
    tune = templates.expand(recipe.search_path, recipe.source, recipe.values)
    loop, settle = (recipe.values.get(key) for key in ("loop", "settle"))
    beat = loop and 60 / recipe.values["tempo"]
    return tune, loop and loop * beat, settle and settle * beat


def wrap(seconds, settle):
    if settle:
        # A held voice sounds unrelated on the two sides of the seam, so equal-power curves keep its level.
        end = settle + seconds
        graph = (
            f"[0]asplit[body][tail];"
            f"[body]atrim=start={settle}:end={end},asetpts=PTS-STARTPTS,afade=t=in:d={BLEND}:curve=qsin[body];"
            f"[tail]atrim=start={end}:end={end + BLEND},asetpts=PTS-STARTPTS,afade=t=out:d={BLEND}:curve=qsin[tail];"
        )
    else:
        graph = (
            f"[0]asplit[body][tail];[body]atrim=end={seconds}[body];"
            f"[tail]atrim=start={seconds},asetpts=PTS-STARTPTS[tail];"
        )
    return ["-filter_complex", graph + "[body][tail]amix=inputs=2:duration=first:normalize=0"]


def make(expanded, result):
    tune, seconds, settle = expanded
    abc, midi, wave = (result.with_suffix(suffix) for suffix in (".abc", ".mid", ".wav"))
    abc.write_text(tune)
    run("abc2midi", abc, "-o", midi)
    run("fluidsynth", "-ni", "-g", GAIN, "-r", SAMPLE_RATE, "-F", wave, SOUND_FONT, midi)
    ffmpeg("-i", wave, *(wrap(seconds, settle) if seconds else []), "-c:a", "libvorbis", "-q:a", 3, result)
