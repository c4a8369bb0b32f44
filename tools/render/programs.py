"""Runs the programs that do the rendering."""

import subprocess


def run(*command, text=None):
    """Returns the program's output; a failure is raised with what the program said."""
    done = subprocess.run([str(word) for word in command], input=(text or "").encode(), capture_output=True)
    if done.returncode != 0:
        raise RuntimeError(f"{command[0]}: {(done.stderr or done.stdout).decode(errors='replace').strip()}")
    return done.stdout


def ffmpeg(*arguments):
    return run("ffmpeg", "-nostdin", "-loglevel", "error", "-y", *arguments)
