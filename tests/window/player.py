"""A player's way through the first episode of the first story, tapping where the buttons are drawn.

Places and colours were read off screenshots of the window, in canvas units from the top left. A button counts as
shown once its colour is where it is drawn and its picture has stopped changing, since the backgrounds move. The
episode is followed through the cloud record, whose current line moves as each line is shown; the script gives the
line of the episode's end."""
import json
import os
import time
from typing import NamedTuple

from stage import POLL_SECONDS, Failure

STORY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "stories", "1")

GOLD, LAVENDER, CREAM = (224, 170, 94), (225, 220, 235), (248, 239, 219)
# Colours are compared channel by channel within this, so that the scaling's blending does not matter.
COLOUR_TOLERANCE = 12


class Button(NamedTuple):
    label: str
    x: int
    y: int
    half_width: int
    colour: tuple
    # Points of its window, (x, y, colour), that tell it from a button of another window drawn at the same place.
    window: tuple = ()

    def shown(self, stage, picture):
        # Either side of the label, which has a colour of its own.
        side = round(self.half_width * 0.85)
        points = [(self.x - side, self.y, self.colour), (self.x + side, self.y, self.colour), *self.window]
        return all(_near(stage.colour(picture, x, y), colour) for x, y, colour in points)

    def box(self):
        return self.x - self.half_width, self.y - 50, self.x + self.half_width, self.y + 50


def _near(colour, wanted):
    return all(abs(a - b) <= COLOUR_TOLERANCE for a, b in zip(colour, wanted))


# Under "Войти по почте", and where a start window without the server has "Выйти из игры".
GUEST_SIGN_IN = Button("Играть как гость", 540, 1733, 388, LAVENDER, ((210, 1393, GOLD), (870, 1393, GOLD)))
TAKE_BONUS = Button("Забрать", 540, 1299, 280, GOLD)
READ_STORY = Button("Читать", 540, 1528, 280, GOLD)
# Wider than "Читать", which it covers, so that its sides tell the two apart.
PLAY_EPISODE = Button("Играть", 540, 1537, 440, GOLD)
TO_MAIN_MENU = Button("В главное меню", 540, 1699, 410, CREAM)

# Above the bubbles and below the in-story menu's button: a tap here goes on, and on a choice it meets nothing.
GO_ON = (540, 300)
GO_ON_TRIES = 4
# Down the middle from under the highest bubble to under the lowest option, closer than an option is high: on a
# choice the first tap that meets a button takes the topmost option that can be taken.
OPTION_SWEEP = [(540, y) for y in range(1100, 1760, 90)]

# A new line takes taps once its bubble is up.
BUBBLE_SECONDS = 0.7
# What a tap that is taken shows well within: a line in the record, a window.
TAKEN_SECONDS = 10
# How long the game may go without answering before the run fails: a download, a save, a timed choice, all on a
# busy machine.
STUCK_SECONDS = 120


def play_first_episode(stage):
    with open(os.path.join(STORY, "App", "HistoryData.json"), encoding="utf-8") as descriptor:
        story = json.load(descriptor)["HistoryID"]
    slot = f"Historys/{story}/SavesProgress/1"

    press(stage, GUEST_SIGN_IN, lambda: stage.cloud(f"{slot}/CurrentSeria") == 1, "the guest's record")
    press(stage, TAKE_BONUS, lambda: stage.cloud("BonusIsGet") is True, "the daily bonus")
    press(stage, READ_STORY, lambda: PLAY_EPISODE.shown(stage, stage.screen()), "the story window")
    press(stage, PLAY_EPISODE, lambda: not PLAY_EPISODE.shown(stage, stage.screen()), "the episode")

    script = os.path.join(STORY, "Season_1", "Seria_1", "Script.csv")
    read_to_end(stage, f"{slot}/CurrentScenarioLine", end_line(script))

    press(stage, TO_MAIN_MENU, lambda: stage.cloud(f"{slot}/CurrentSeria") == 2, "the next episode in the record")
    stage.wait_for_cloud(f"{slot}/CurrentScenarioLine", 1, TAKEN_SECONDS)
    stage.wait_for_cloud(f"Historys/{story}/Main/MaxPath", "1_2", TAKEN_SECONDS)
    stage.doing = "going back to the main menu"
    wait_for_button(stage, READ_STORY, "the main menu")


def end_line(script):
    with open(script, encoding="utf-8") as rows:
        for number, row in enumerate(rows, 1):
            if row.split(";", 1)[0] == "end":
                return number
    raise Failure(f"{script}: no end line")


def press(stage, button, done, what):
    """Taps the button once it is shown, and again while it is shown and `done` does not hold, as a player taps
    again a button that did not answer."""
    stage.doing = f"tapping «{button.label}» for {what}"
    deadline = time.monotonic() + STUCK_SECONDS
    while not done():
        if time.monotonic() > deadline:
            raise Failure(f"Tapping «{button.label}» did not bring {what} within {STUCK_SECONDS} s")
        picture = wait_for_button(stage, button, f"«{button.label}»", deadline, done)
        if picture is not None:
            stage.tap(button.x, button.y)
            stage.wait_until(done, TAKEN_SECONDS)


def wait_for_button(stage, button, what, deadline=None, done=lambda: False):
    """The window's picture once the button is shown and still; None as soon as `done` holds."""
    deadline = deadline or time.monotonic() + STUCK_SECONDS
    previous = None
    while time.monotonic() < deadline:
        if done():
            return None
        stage.check_game_runs()
        picture = stage.screen()
        crop = stage.crop(picture, *button.box()) if button.shown(stage, picture) else None
        if crop is not None and crop == previous:
            stage.keep_shot(picture, button.label)
            return picture
        previous = crop
        time.sleep(POLL_SECONDS)
    raise Failure(f"{what} did not show within {STUCK_SECONDS} s")


def read_to_end(stage, line_path, last):
    line = stage.cloud(line_path)
    moved_at = time.monotonic()
    while line != last:
        stage.doing = f"reading line {line} of the episode"
        if time.monotonic() - moved_at > STUCK_SECONDS:
            raise Failure(f"The episode stayed on line {line} for {STUCK_SECONDS} s")
        # A line that does not move after a few taps is a choice, or one still coming in.
        for place in [GO_ON] * GO_ON_TRIES + OPTION_SWEEP:
            stage.tap(*place)
            if stage.wait_until(lambda: stage.cloud(line_path) != line, BUBBLE_SECONDS if place == GO_ON else 1.5):
                line, moved_at = stage.cloud(line_path), time.monotonic()
                stage.keep_shot(stage.screen(), f"line {line}")
                break
