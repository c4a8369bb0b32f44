#!/usr/bin/python3
"""Plays the game as a player does, in a real window.

The real program runs under a virtual X display against the local server with its sandbox, started as ./run starts
it, with a home of its own. xdotool signs in as a guest, takes the daily bonus, opens the first story and plays its
first episode to the end window. It passes when the cloud record holds the next episode and neither the game nor the
server logged an error; otherwise it says what it waited for, and keeps the last screen and both logs.

    real_window.py GAME SERVER [--address URL] [--shots DIR] [--kept DIR]

The server serves the content that the game was built with, from the data folder beside the game.

The game's server address is fixed when it is built (--address, http://127.0.0.1:8640 for a local build), so the
test runs in a network namespace of its own, where that port is free whatever else runs on the machine.
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

from player import play_first_episode
from stage import Failure, Stage, in_own_network


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("server")
    parser.add_argument("--address", default="http://127.0.0.1:8640",
                        help="the server address that the game was built with (default: %(default)s)")
    parser.add_argument("--shots", help="a folder that keeps every screen the test waited for")
    parser.add_argument("--kept", default="real_window-failure",
                        help="where a failed run keeps its last screen and logs (default: %(default)s)")
    arguments = parser.parse_args()
    in_own_network()

    work = tempfile.mkdtemp(prefix="velmora-window-")
    started = time.monotonic()
    stage = Stage(work, arguments.shots)
    try:
        content = os.path.join(os.path.dirname(os.path.abspath(arguments.game)), "..", "share", "velmora")
        stage.open(arguments.game, arguments.server, os.path.normpath(content), arguments.address)
        play_first_episode(stage)
        stage.close_game()
        stage.doing = "reading the logs"
        stage.check_logs()
    except Failure as failure:
        kept = os.path.abspath(arguments.kept)
        stage.keep(kept)
        print(f"FAILED while {stage.doing}: {failure}", file=sys.stderr)
        print(f"The last screen and the logs are kept in {kept}", file=sys.stderr)
        stage.print_log_tails()
        return 1
    finally:
        stage.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"The first episode was played to its end in a real window in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
