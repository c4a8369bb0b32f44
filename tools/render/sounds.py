"""Ogg music from ABC tunes.

A recipe that gives `tempo` (quarter notes a minute) and `loop` (the tune's length in quarter notes) makes a track that
loops without a seam: what rings on past the last bar is laid over the first, where it would sound when the track
starts again.
"""

import templates
from programs import ffmpeg, run

SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"
SAMPLE_RATE = 44100
GAIN = 0.6


def expand(recipe):
    tune = templates.expand(recipe.search_path, recipe.source, recipe.values)
    loop = recipe.values.get("loop")
    return tune, loop and loop * 60 / recipe.values["tempo"]


def make(expanded, result):
    tune, seconds = expanded
    abc, midi, wave = (result.with_suffix(suffix) for suffix in (".abc", ".mid", ".wav"))
    abc.write_text(tune)
    run("abc2midi", abc, "-o", midi)
    run("fluidsynth", "-ni", "-g", GAIN, "-r", SAMPLE_RATE, "-F", wave, SOUND_FONT, midi)
    wrap = []
    if seconds:
        wrap = [
            "-filter_complex",
            f"[0]asplit[body][tail];[body]atrim=end={seconds}[body];"
            f"[tail]atrim=start={seconds},asetpts=PTS-STARTPTS[tail];"
            "[body][tail]amix=inputs=2:duration=first:normalize=0",
        ]
    ffmpeg("-i", wave, *wrap, "-c:a", "libvorbis", "-q:a", 3, result)
