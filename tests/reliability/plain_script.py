"""A copy of a headless script without its screenshot lines, optionally cut short.

Without screenshots a run keeps the null renderer: pictures are read for their sizes, while
software drawing of every frame, the slow part of a sanitizer run, is left out. Cut after its first `expect scene NAME`, a walkthrough becomes the way to a screen that random
input seldom gets to.
"""


def without_screenshots(src, dst, until_scene=None):
    kept = []
    with open(src, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if words[:1] == ["screenshot"]:
                continue
            kept.append(line)
            if until_scene and words == ["expect", "scene", until_scene]:
                break
        else:
            if until_scene:
                raise ValueError("%s has no 'expect scene %s' line" % (src, until_scene))
    with open(dst, "w", encoding="utf-8") as out:
        out.writelines(kept)
    return dst
