#!/usr/bin/env python3
"""Checks every scene file of the game against the scene-file schema.

usage: validate_scene_files.py SCHEMA FOLDER

Exits 0 when every FOLDER/*.json is valid, 1 when one is not (each fault printed), and 77 (the
test's skip code) when the jsonschema module is missing. It first proves the schema itself is not
vacuous: the faulty files of scene_file_samples.json (beside this script) must be refused and the
good ones accepted.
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

SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scene_file_samples.json")

def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    validator = validator_class(schema)

    with open(SAMPLES, encoding="utf-8") as f:
        samples = json.load(f)
    failures = []
    for index, document in enumerate(samples["accepted"]):
        if not validator.is_valid(document):
            failures.append("the schema refuses good file %d: %s" %
                            (index, next(validator.iter_errors(document)).message))
    for name, document in samples["refused"].items():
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
