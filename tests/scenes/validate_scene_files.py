#!/usr/bin/env python3
"""Checks every scene file of the game against the scene-file schema.

usage: validate_scene_files.py SCHEMA FOLDER

Exits 0 when every FOLDER/*.json is valid, 1 when one is not (each fault printed), and 77 (the
test's skip code) when the jsonschema module is missing. It first proves the schema itself is not
vacuous: a few faulty files must be refused and a full one accepted.
"""
import glob
import json
import os
import sys

try:
    import jsonschema
except ImportError:
    print("python3-jsonschema is not installed", file=sys.stderr)
    sys.exit(77)

GOOD = {
    "class": "SplashLayer",
    "children": [
        {"class": "Sprite", "member": "spriteBackground", "image": "bg.png",
         "position": ["50%", "50%"]},
        {"class": "Node", "member": "nodeContent", "size": ["100%", "100%"], "children": [
            {"class": "Label", "text": "Hi", "font": "arial.ttf", "fontSize": 18,
             "alignment": "center", "corner": "topLeft", "position": [10, 20]},
            {"class": "Menu", "enabled": True, "size": ["100%", "100%"], "children": [
                {"class": "MenuItemImage", "normal": "a.png", "selected": {"frame": "b.png"},
                 "callback": "onPlayClicked"},
                {"class": "MenuItemToggle", "items": [{"normal": "a.png"}]}]},
            {"class": "Button", "title": "Undo", "font": "arial.ttf",
             "backgrounds": {"normal": "b.png"}, "size": [80, 40],
             "callback": "onUndoClicked", "events": ["touchUpInside"]},
            {"class": "PowerTraySprite", "frame": "ball_1.png", "scale": [1, 2]},
            {"class": "Scale9Sprite", "image": "p.png", "insets": [1, 1, 2, 2],
             "size": [10, 10]},
            {"class": "BitmapFontLabel", "font": "score.fnt", "text": "0", "width": 100,
             "opacity": 128.0, "tag": -7}]}]}

BAD = {
    "unknown property": {"class": "Sprite", "text": "x"},
    "wrong type": {"class": "Node", "opacity": "half"},
    "unknown class": {"class": "Widget"},
    "percent without number": {"class": "Node", "position": ["%", 0]},
    "toggle without items": {"class": "MenuItemToggle"},
    "image and frame": {"class": "Sprite", "image": "a.png", "frame": "b.png"},
    "bad child": {"class": "Layer", "children": [{"class": "Node", "size": 3}]},
    "scale-9 kind for a game sprite": {"class": "BoardSprite", "insets": [1, 1, 1, 1]},
    "enabled on a plain node": {"class": "Node", "enabled": False},
    "enabled on a game layer": {"class": "MenuLayer", "enabled": True},
    "negative size": {"class": "Node", "size": [-1, 10]},
    "negative percent size": {"class": "Scale9Sprite", "size": ["-5%", 10]},
    "number beyond the reader's range": {"class": "Node", "rotation": 1e8},
    "percent beyond the reader's range": {"class": "Node", "position": ["100000%", 0]},
    "tag beyond 32 bits": {"class": "Node", "tag": 2147483648},
    "fraction for a whole number": {"class": "Node", "opacity": 127.5},
}


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)

    failures = []
    if not validator.is_valid(GOOD):
        failures.append("the schema refuses a good file: %s" %
                        next(validator.iter_errors(GOOD)).message)
    for name, document in BAD.items():
        if validator.is_valid(document):
            failures.append("the schema accepts a bad file (%s)" % name)

    files = sorted(glob.glob(os.path.join(sys.argv[2], "*.json")))
    for path in files:
        try:
            with open(path, encoding="utf-8") as f:
                document = json.load(f)
        except (OSError, ValueError) as error:
            failures.append("%s: %s" % (path, error))
            continue
        for error in validator.iter_errors(document):
            where = "/" + "/".join(str(p) for p in error.absolute_path)
            failures.append("%s: %s: %s" % (os.path.basename(path), where, error.message))

    for failure in failures:
        print(failure)
    print("%d scene files checked" % len(files))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
