// The loupe over the drawing area: hold the pointer down on Image1 (mouse, pen or finger) and it
// follows, showing the bitmap's pixels around the one under it, enlarged with a grid between
// them, and that pixel's coordinates and colour as the lesson writes them.

import { byId } from './controls.js';

// Keeps the loupe this far from the pointer, so the pixel in question stays in sight.
const PointerGap = 24;

export function connectMagnifier(module, pass) {
    const { span, zoom, readoutHeight } = module.magnifier();
    const image = byId('Image1');
    const source = image.getContext('2d', { willReadFrequently: true });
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

    let pointer = null; // the pointer holding the loupe, with its last place
    let point = { x: 0, y: 0 };

    const draw = () => {
        const half = Math.floor(span / 2);
        const style = getComputedStyle(loupe);
        context.fillStyle = style.backgroundColor; // beyond the bitmap's edge, the window colour
        context.fillRect(0, 0, side, side);
        const around = source.getImageData(point.x - half, point.y - half, span, span).data;
        for (let row = 0; row < span; ++row)
            for (let column = 0; column < span; ++column) {
                const x = point.x - half + column, y = point.y - half + row;
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                const at = (row * span + column) * 4;
                context.fillStyle = `rgb(${around[at]}, ${around[at + 1]}, ${around[at + 2]})`;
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

        const [r, g, b] = source.getImageData(point.x, point.y, 1, 1).data;
        const colour = module.colorName((b << 16 | g << 8 | r) >>> 0);
        const pixel = module.pixelText(point.x, point.y);
        pixelLine.textContent = pixel;
        colourLine.textContent = colour;
        loupe.setAttribute('aria-label', pixel + ', ' + colour);
    };

    // Below and right of the pointer; flipped to the other side where the browser's window ends.
    const placeNear = (clientX, clientY) => {
        const width = loupe.offsetWidth, height = loupe.offsetHeight;
        let left = clientX + PointerGap, top = clientY + PointerGap;
        if (left + width > innerWidth)
            left = clientX - PointerGap - width;
        if (top + height > innerHeight)
            top = clientY - PointerGap - height;
        loupe.style.left = Math.max(0, Math.min(left, innerWidth - width)) + 'px';
        loupe.style.top = Math.max(0, Math.min(top, innerHeight - height)) + 'px';
    };

    const follow = (event) => {
        const box = image.getBoundingClientRect();
        point = module.magnifiedPixel((event.clientX - box.left) * image.width / box.width,
            (event.clientY - box.top) * image.height / box.height);
        loupe.hidden = false;
        draw();
        placeNear(event.clientX, event.clientY);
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
