'use strict';
// SVG pictures drawn into pixels once for each size and place they are shown
// at: the browser draws an SVG image anew on every drawImage, which at a
// phone's pixel ratio costs milliseconds a picture. Kept while frames keep
// showing them, as the desktop's SvgCache does.
const PICTURE_STEPS_PER_OCTAVE = 8;
const PICTURE_LARGEST_SIDE = 8192;
const PICTURE_KEEP_FRAMES = 900;
const PICTURE_PLACE_STEPS = 64;  // a place on the canvas to a 64th of a pixel
// Frames a picture that moved keeps its place before it counts as still: the
// game moves things at 30 frames a second, the page draws at the screen's rate.
const PICTURE_SETTLE_FRAMES = 8;

// The scale rounded up to the next eighth of an octave above the output's, so
// that a picture that grows or shrinks is drawn again only a few times; a hair
// over a step counts as on it.
function steppedPictureScale(scale, outputScale) {
  if (!(scale > 0) || !(outputScale > 0)) return scale;
  const steps = Math.ceil(Math.log2(scale / outputScale) * PICTURE_STEPS_PER_OCTAVE - 1e-3);
  return outputScale * Math.pow(2, steps / PICTURE_STEPS_PER_OCTAVE);
}

function pictureSide(units, scale) {
  return Math.min(Math.max(Math.ceil(Math.abs(units) * scale - 1e-3), 1), PICTURE_LARGEST_SIDE);
}

// The pixel size to draw a picture of a box at, to be stretched into it, given
// the scales of its transform to the canvas along each axis and the output's.
function picturePixelSize(boxWidth, boxHeight, scaleX, scaleY, outputScale) {
  return {
    width: pictureSide(boxWidth, steppedPictureScale(scaleX, outputScale)),
    height: pictureSide(boxHeight, steppedPictureScale(scaleY, outputScale)),
  };
}

function onPicturePlace(value) {
  return Math.round(value * PICTURE_PLACE_STEPS) / PICTURE_PLACE_STEPS;
}

// The box (x, y, w, h) on the canvas when the transform to it only moves and
// scales it: its left, top, width and height in pixels; else null.
function picturePlacement(toCanvas, x, y, w, h) {
  const { a, b, c, d, e, f } = toCanvas;
  if (b !== 0 || c !== 0 || !(a > 0) || !(d > 0) || !(w > 0) || !(h > 0)) return null;
  const width = onPicturePlace(a * w), height = onPicturePlace(d * h);
  if (!(width > 0 && height > 0 && width < PICTURE_LARGEST_SIDE && height < PICTURE_LARGEST_SIDE)) return null;
  return { left: onPicturePlace(a * x + e), top: onPicturePlace(d * y + f), width, height };
}

class TesseraPictureCache {
  constructor() {
    this.drawn = new Map();  // size, shift and path -> { canvas, frame }
    this.frame = 0;
    this.rasterisations = 0;  // for the browser tests
    this.placesNow = new Map();  // size and path -> place -> since which frame, and still
    this.placesBefore = new Map();
  }

  // The picture drawn at width x height pixels, moved right and down by
  // fractions of a pixel; drawn now unless it is kept.
  find(image, path, width, height, shiftX = 0, shiftY = 0) {
    const key = `${width}x${height}+${shiftX}+${shiftY}|${path}`;
    let entry = this.drawn.get(key);
    if (!entry) {
      const canvas = document.createElement('canvas');
      canvas.width = Math.ceil(width + shiftX);
      canvas.height = Math.ceil(height + shiftY);
      canvas.getContext('2d').drawImage(image, shiftX, shiftY, width, height);
      ++this.rasterisations;
      entry = { canvas, frame: 0 };
      this.drawn.set(key, entry);
    }
    entry.frame = this.frame;
    return entry.canvas;
  }

  // Notes the picture at a placement and tells whether it stands still: newly
  // shown, or kept at its place for a few frames. One that moves is drawn
  // stretched from pixels kept for its size instead, not anew at each place.
  standsStill(path, { left, top, width, height }) {
    const key = `${width}x${height}|${path}`;
    const place = `${left},${top}`;
    let now = this.placesNow.get(key);
    if (!now) this.placesNow.set(key, (now = new Map()));
    let seen = now.get(place);
    if (!seen) {
      const before = this.placesBefore.get(key);
      seen = before ? before.get(place) || { since: this.frame, still: false } : { since: this.frame, still: true };
      seen.still = seen.still || this.frame - seen.since >= PICTURE_SETTLE_FRAMES;
      now.set(place, seen);
    }
    return seen.still;
  }

  // Call once a frame, after drawing: forgets what has long not been shown.
  endFrame() {
    ++this.frame;
    this.placesBefore = this.placesNow;
    this.placesNow = new Map();
    for (const [key, entry] of this.drawn) {
      if (this.frame - entry.frame > PICTURE_KEEP_FRAMES) this.drawn.delete(key);
    }
  }
}
