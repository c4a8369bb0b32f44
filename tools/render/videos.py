"""Looping videos: a still SVG with the frames of a light, moving SVG drawn over it.

The recipe names the moving one as `motion=FILE`; it gets `t`, which runs from 0 towards 1 over `seconds`.
"""

import templates
from programs import ffmpeg, run

FRAME_RATE = 20
WIDTH = 720


def expand(recipe):
    count = round(recipe.values.get("seconds", 4) * FRAME_RATE)
    still = templates.expand(recipe.search_path, recipe.source, recipe.values)
    motion = recipe.values["motion"]
    return still, [templates.expand(recipe.search_path, motion, {**recipe.values, "t": i / count}) for i in range(count)]


def make(expanded, result):
    still, frames = expanded
    folder = result.parent
    for name, svg in [("still", still), *enumerate(frames)]:
        run("rsvg-convert", "--width", WIDTH, "--output", folder / f"{name}.png", text=svg)
    ffmpeg(
        *("-loop", 1, "-framerate", FRAME_RATE, "-i", folder / "still.png"),
        *("-framerate", FRAME_RATE, "-i", folder / "%d.png"),
        *("-filter_complex", "overlay=shortest=1:format=rgb,crop=iw:trunc(ih/2)*2:0:0,format=yuv420p"),
        *("-c:v", "libx264", "-preset", "veryfast", "-tune", "fastdecode", "-crf", 20, result),
    )
