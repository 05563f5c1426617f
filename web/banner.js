// The credit line, one character every 100 ms (Timer1), drawn where the engine says, in the
// shade it gives.

import { byId, cssColour } from './controls.js';

const Interval = 100;

export function startBanner(module, form, scheme) {
    const { texts, sizes } = form;
    const banner = new module.Banner();
    const canvas = byId('Banner');
    canvas.setAttribute('aria-label', texts.banner.trim());
    const font = sizes.windowFontPixels + 'px "Courier New", monospace';
    const context = canvas.getContext('2d');
    context.font = font;
    const cellMetrics = context.measureText('M');
    const cellHeight = Math.ceil(cellMetrics.fontBoundingBoxAscent + cellMetrics.fontBoundingBoxDescent);
    const ascent = Math.round(cellMetrics.fontBoundingBoxAscent);
    const maxWidth = Math.ceil(context.measureText('W').width);
    const length = texts.banner.length;
    const ratio = () => Math.max(1, Math.round(window.devicePixelRatio || 1));
    const painted = new Map(); // each place's latest cell, to draw again when the scheme changes

    const size = () => {
        const width = 8 * (length + 1) + maxWidth;
        canvas.style.width = width + 'px';
        canvas.style.height = cellHeight + 'px';
        canvas.width = width * ratio();
        canvas.height = cellHeight * ratio();
        // The banner's top follows the window's outer height, as the platform's does.
        canvas.style.top = (sizes.formHeight - 50) + 'px';
    };
    const draw = (cell) => {
        const r = ratio();
        context.setTransform(r, 0, 0, r, 0, 0);
        context.font = font;
        const width = Math.ceil(context.measureText(cell.character).width);
        const strip = scheme.bannerStrip();
        context.fillStyle = strip.background;
        context.fillRect(cell.x, 0, width, cellHeight);
        context.fillStyle = cell.shade < 0 ? strip.text : cssColour(cell.shade);
        context.textBaseline = 'alphabetic';
        context.fillText(cell.character, cell.x, ascent);
    };
    const redraw = () => {
        size();
        context.fillStyle = scheme.bannerStrip().background;
        context.fillRect(0, 0, canvas.width, canvas.height);
        painted.forEach((cell) => draw(cell));
    };
    redraw();
    scheme.onChange(redraw);
    setInterval(() => {
        const cell = banner.step();
        painted.set(cell.x, cell); // a new cycle draws over the last one's characters
        canvas.dataset.position = String(banner.position());
        canvas.dataset.colour = cell.shade < 0 ? scheme.bannerStrip().text : cssColour(cell.shade);
        draw(cell);
    }, Interval);
}
