"""PNG and JPEG pictures from SVG."""

import io

from PIL import Image

import templates
from programs import run


def expand(recipe):
    return templates.expand(recipe.search_path, recipe.source, recipe.values)


def make(svg, result):
    png = run("rsvg-convert", text=svg)
    if result.suffix == ".png":
        result.write_bytes(png)
    else:
        Image.open(io.BytesIO(png)).convert("RGB").save(result, quality=90)
