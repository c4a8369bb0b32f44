"""Expands the Jinja templates that art and music are written as."""

import functools
import math
import random

import jinja2


def mix(first, second, share):
    """The colour that lies `share` of the way from one "#rrggbb" to another."""
    channels = ((int(first[i : i + 2], 16), int(second[i : i + 2], 16)) for i in (1, 3, 5))
    return "#" + "".join(f"{round(a + (b - a) * share):02x}" for a, b in channels)


@functools.cache
def environment(search_path):
    result = jinja2.Environment(
        loader=jinja2.FileSystemLoader(search_path),
        undefined=jinja2.StrictUndefined,
        extensions=["jinja2.ext.do", "jinja2.ext.loopcontrols"],
        finalize=lambda value: f"{value:.3f}".rstrip("0").rstrip(".") if isinstance(value, float) else value,
        trim_blocks=True,
        lstrip_blocks=True,
        keep_trailing_newline=True,
    )
    result.globals.update(math=math, Random=random.Random, mix=mix, min=min, max=max, zip=zip)
    return result


def expand(search_path, name, values):
    return environment(search_path).get_template(name).render(values).lstrip()
