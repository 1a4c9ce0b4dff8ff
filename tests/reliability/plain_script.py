"""A copy of a headless script without its screenshot lines.

Without screenshots a run keeps the null renderer: pictures are still decoded (the texture cache
needs their sizes), while software drawing of every frame, the slow part of a sanitizer run, is left
out.
"""


def without_screenshots(src, dst):
    with open(src, encoding="utf-8") as f, open(dst, "w", encoding="utf-8") as out:
        out.writelines(l for l in f if l.split()[:1] != ["screenshot"])
    return dst
