#!/usr/bin/python3
# Listens on the AT-SPI bus as a screen reader does and writes what the game sends, one JSON object a line:
# focus changes, description and name changes, with the source's role, name and description.
import json
import sys

import pyatspi

LOG = open(sys.argv[1], "a", buffering=1, encoding="utf-8")

EVENTS = [
    "focus:",
    "object:state-changed:focused",
    "object:property-change:accessible-description",
    "object:property-change:accessible-name",
    "window:activate",
]


def describe(obj):
    try:
        return {
            "role": obj.getRoleName(),
            "name": obj.name,
            "description": obj.description,
            "app": obj.getApplication().name if obj.getApplication() else "",
        }
    except Exception as error:  # the object may be gone already
        return {"role": "", "name": "", "description": "", "error": str(error)}


def on_event(event):
    if event.type.startswith("object:state-changed:focused") and not event.detail1:
        return
    record = {"type": str(event.type), "source": describe(event.source)}
    if isinstance(event.any_data, str):
        record["any_data"] = event.any_data
    LOG.write(json.dumps(record, ensure_ascii=False) + "\n")


for name in EVENTS:
    pyatspi.Registry.registerEventListener(on_event, name)
LOG.write(json.dumps({"type": "listening"}) + "\n")
pyatspi.Registry.start()
