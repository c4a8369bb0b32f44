"""Ogg music from ABC tunes."""

import templates
from programs import ffmpeg, run

SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"


def expand(recipe):
    return templates.expand(recipe.search_path, recipe.source, recipe.values)


def make(tune, result):
    abc, midi, wave = (result.with_suffix(suffix) for suffix in (".abc", ".mid", ".wav"))
    abc.write_text(tune)
    run("abc2midi", abc, "-o", midi)
    run("fluidsynth", "-ni", "-r", 44100, "-F", wave, SOUND_FONT, midi)
    ffmpeg("-i", wave, "-c:a", "libvorbis", "-q:a", 3, result)
