// The loupe over the drawing area: hold the pointer down on Image1 (mouse, pen or finger) and it
// follows, showing the bitmap's pixels around the one under it, enlarged with a grid between
// them, and that pixel's coordinates and colour as the lesson writes them.

import { byId } from './controls.js';

// Keeps the loupe this far from the pointer, so the pixel in question stays in sight.
const PointerGap = 24;
// A fingertip covers more, and the hand below it the rest: for a finger or a pen the loupe goes
// above the point, where there is room, this far from it.
const FingerGap = 40;

// The part of the page in sight, in the coordinates of pointer events and fixed elements: less
// than the window where the student has zoomed in.
function inSight() {
    const view = window.visualViewport;
    return view ? { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height }
        : { left: 0, top: 0, width: innerWidth, height: innerHeight };
}

export function connectMagnifier(module, pass) {
    const { span, zoom, readoutHeight } = module.magnifier();
    const image = byId('Image1');
    const side = span * zoom;

    const loupe = document.createElement('div');
    loupe.id = 'Magnifier';
    loupe.className = 'magnifier';
    loupe.setAttribute('role', 'img');
    loupe.hidden = true;
    const picture = document.createElement('canvas');
    picture.width = side;
    picture.height = side;
    const readout = document.createElement('div');
    readout.id = 'MagnifierReadout';
    readout.className = 'magnifier-readout';
    readout.style.height = readoutHeight + 'px';
    const pixelLine = document.createElement('span');
    const colourLine = document.createElement('span');
    readout.append(pixelLine, colourLine);
    loupe.append(picture, readout);
    document.body.append(loupe);
    const context = picture.getContext('2d');

    let pointer = null; // the pointer holding the loupe
    let point = { x: 0, y: 0 };

    const draw = () => {
        const half = Math.floor(span / 2);
        const style = getComputedStyle(loupe);
        context.fillStyle = style.backgroundColor; // beyond the bitmap's edge, the window colour
        context.fillRect(0, 0, side, side);
        // The engine's own bitmap, which the drawing area shows: reading the canvas back would
        // stall a drag on every move where the browser draws canvases on the graphics card.
        const pixels = pass.engine.pixels(); // a view of the engine's memory, read at once
        const at = (x, y) => (y * image.width + x) * 4;
        for (let row = 0; row < span; ++row)
            for (let column = 0; column < span; ++column) {
                const x = point.x - half + column, y = point.y - half + row;
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                const i = at(x, y);
                context.fillStyle = `rgb(${pixels[i]}, ${pixels[i + 1]}, ${pixels[i + 2]})`;
                context.fillRect(column * zoom, row * zoom, zoom, zoom);
            }
        context.fillStyle = 'rgb(128 128 128 / 55%)';
        for (let line = 1; line < span; ++line) {
            context.fillRect(line * zoom, 0, 1, side);
            context.fillRect(0, line * zoom, side, 1);
        }
        // The pixel described: a dark and a light ring, visible on any colour.
        context.strokeStyle = '#000';
        context.strokeRect(half * zoom - 0.5, half * zoom - 0.5, zoom + 1, zoom + 1);
        context.strokeStyle = '#fff';
        context.strokeRect(half * zoom - 1.5, half * zoom - 1.5, zoom + 3, zoom + 3);

        const [r, g, b] = pixels.subarray(at(point.x, point.y), at(point.x, point.y) + 3);
        const colour = module.colorName((b << 16 | g << 8 | r) >>> 0);
        const pixel = module.pixelText(point.x, point.y);
        pixelLine.textContent = pixel;
        colourLine.textContent = colour;
        loupe.setAttribute('aria-label', pixel + ', ' + colour);
    };

    // A mouse's loupe: below and right of the pointer, flipped to the other side where the view
    // ends. A finger's: above it, else below, else beside it, whichever first fits in the view.
    const placeNear = (clientX, clientY, finger) => {
        const view = inSight();
        const width = loupe.offsetWidth, height = loupe.offsetHeight;
        const right = view.left + view.width, bottom = view.top + view.height;
        let left, top;
        if (finger) {
            const across = clientX - width / 2, level = clientY - height / 2;
            const above = clientY - FingerGap - height, below = clientY + FingerGap;
            const after = clientX + FingerGap, before = clientX - FingerGap - width;
            [left, top] = above >= view.top ? [across, above]
                : below + height <= bottom ? [across, below]
                : after + width <= right ? [after, level]
                : before >= view.left ? [before, level]
                : [across, above];
        } else {
            left = clientX + PointerGap;
            top = clientY + PointerGap;
            if (left + width > right)
                left = clientX - PointerGap - width;
            if (top + height > bottom)
                top = clientY - PointerGap - height;
        }
        loupe.style.left = Math.max(view.left, Math.min(left, right - width)) + 'px';
        loupe.style.top = Math.max(view.top, Math.min(top, bottom - height)) + 'px';
    };

    const follow = (event) => {
        const box = image.getBoundingClientRect();
        point = module.magnifiedPixel((event.clientX - box.left) * image.width / box.width,
            (event.clientY - box.top) * image.height / box.height);
        loupe.hidden = false;
        draw();
        placeNear(event.clientX, event.clientY, event.pointerType !== 'mouse');
    };
    const release = (event) => {
        if (pointer !== event.pointerId)
            return;
        pointer = null;
        loupe.hidden = true;
    };

    image.addEventListener('pointerdown', (event) => {
        if (event.pointerType === 'mouse' && event.button !== 0)
            return;
        if (pointer !== null && pointer !== event.pointerId)
            return; // a second finger, or the palm, leaves the loupe with the first
        pointer = event.pointerId;
        image.setPointerCapture(event.pointerId);
        event.preventDefault();
        follow(event);
    });
    image.addEventListener('pointermove', (event) => {
        if (pointer === event.pointerId)
            follow(event);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
        image.addEventListener(type, release);
    // A pass that draws while the loupe is held shows in it at once.
    pass.onPaint = () => {
        if (!loupe.hidden)
            draw();
    };
}
