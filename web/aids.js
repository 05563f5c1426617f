// The command's aids over the view of Image1: its points, its box and the pen's place after it
// (the picture menu's "points"), a grid with its numbers, the engine's sentence on why nothing
// shows and the picture in words for a screen reader. All of it comes from the engine's aids()
// after each pass; none of it goes into Image1's bitmap, whose pixels stay the engine's for the
// copied and saved picture and the loupe.

import { byId } from './controls.js';

const Dark = '#101010';
const Light = 'rgb(255 255 255 / 90%)';
const PenColour = '#0a3fa8'; // the pen's place, apart from the points it was given
const CellColour = '#7a1fa0';
// Where the sentence on an empty picture goes: the view's free lower part, below every point a
// slider reaches.
const ReasonTop = 300;
const ReasonInset = 4; // clear of the drawing's frame, as the style sheet's width keeps it

// The shape tests read from outside, as the desktop reports it: points and grid as toggled, the
// geometry drawn (none while the points are off).
function geometryOf(points, grid, aids) {
    return JSON.stringify({
        points, grid,
        marks: points ? aids.marks.map((mark) => [mark.x, mark.y, mark.label]) : [],
        box: points && aids.box ? [aids.box.left, aids.box.top, aids.box.right, aids.box.bottom] : null,
        pen: points && aids.penAfter ? [aids.penAfter.x, aids.penAfter.y] : null,
        cell: points && aids.textCell
            ? [aids.textCell.left, aids.textCell.top, aids.textCell.right, aids.textCell.bottom] : null,
    });
}

// A line drawn dark over a light halo, so that it reads on any picture. unit: device pixels to
// half the dark line; lines of an even width on whole coordinates stay sharp.
function haloed(context, unit, path, { dash = [], colour = Dark } = {}) {
    context.setLineDash([]);
    context.strokeStyle = Light;
    context.lineWidth = 4 * unit;
    path();
    context.stroke();
    context.setLineDash(dash.map((length) => length * unit));
    context.strokeStyle = colour;
    context.lineWidth = 2 * unit;
    path();
    context.stroke();
    context.setLineDash([]);
}

function haloText(context, unit, text, x, y) {
    context.save();
    context.lineJoin = 'round';
    context.strokeStyle = Light;
    context.lineWidth = 3 * unit;
    context.strokeText(text, x, y);
    context.fillStyle = Dark;
    context.fillText(text, x, y);
    context.restore();
}

export function connectAids(module, pass) {
    const texts = module.aidTexts();
    const image = byId('Image1');
    const { imageWidth: width, imageHeight: height } = pass.imageSize;

    const overlay = document.createElement('canvas');
    overlay.id = 'Image1Aids';
    overlay.className = 'image-aids';
    overlay.setAttribute('aria-hidden', 'true');
    overlay.width = width;
    overlay.height = height;
    const reason = document.createElement('p');
    reason.id = 'EmptyReason';
    reason.className = 'empty-reason';
    reason.setAttribute('role', 'status'); // polite: told when the student pauses
    reason.hidden = true;
    const description = document.createElement('p');
    description.id = 'Image1Description';
    description.className = 'visually-hidden';
    description.setAttribute('aria-live', 'polite');
    image.after(overlay, reason, description);
    // Image1's own description, where the set-up gives it one, stays first.
    const describe = () => {
        const ids = (image.getAttribute('aria-describedby') ?? '').split(' ').filter((id) => id);
        if (!ids.includes(description.id))
            image.setAttribute('aria-describedby', [...ids, description.id].join(' '));
    };

    const shown = { points: false, grid: false };
    let aids = null;

    // The overlay lies exactly over Image1, wherever the set-up placed it, with a backing store of
    // the device pixels it covers: sharp at any pixel ratio and any scale of the window.
    const draw = () => {
        for (const side of ['left', 'top'])
            if (overlay.style[side] !== image.style[side])
                overlay.style[side] = image.style[side];
        Object.assign(reason.style, { left: `calc(${image.style.left || '0px'} + ${ReasonInset}px)`,
                                      top: `calc(${image.style.top || '0px'} + ${ReasonTop}px)` });
        const box = image.getBoundingClientRect();
        const ratio = window.devicePixelRatio || 1;
        const across = Math.max(1, Math.round((box.width || width) * ratio));
        const down = Math.max(1, Math.round((box.height || height) * ratio));
        const anything = shown.points || shown.grid;
        // Nothing to draw keeps a bitmap of one pixel, not one of the screen's size.
        const [w, h] = anything ? [across, down] : [1, 1];
        if (overlay.width !== w || overlay.height !== h)
            Object.assign(overlay, { width: w, height: h }); // clears it
        const context = overlay.getContext('2d');
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.clearRect(0, 0, overlay.width, overlay.height);
        overlay.dataset.geometry = geometryOf(shown.points, shown.grid, aids);
        if (!anything)
            return;
        const k = across / width; // device pixels per pixel of the drawing
        // Lines on whole device pixels, so that a thin one stays one device pixel wide.
        const at = (n) => Math.round(n * k);
        const unit = Math.max(1, Math.round(k / 2));
        // Each drawing from the context's defaults: the joins and dashes of the last one's text
        // and lines would change the next.
        context.save();
        if (shown.grid)
            drawGrid(context, k, at, unit);
        context.restore();
        context.save();
        if (shown.points)
            drawPoints(context, k, at, unit);
        context.restore();
        // The grid's numbers last, so that a box along an edge hides none of them.
        context.save();
        if (shown.grid)
            drawGridNumbers(context, k, at, unit);
        context.restore();
    };

    const drawGrid = (context, k, at, unit) => {
        const { gridStep: step, gridMajorStep: major } = texts;
        for (const strong of [false, true]) {
            // The desktop's: faint black lines, blue ones every major step.
            context.fillStyle = strong ? 'rgb(0 0 200 / 47%)' : 'rgb(0 0 0 / 16%)';
            const every = strong ? major : step;
            for (let x = every; x < width; x += every)
                if (strong || x % major !== 0)
                    context.fillRect(at(x), 0, 1, overlay.height);
            for (let y = every; y < height; y += every)
                if (strong || y % major !== 0)
                    context.fillRect(0, at(y), overlay.width, 1);
        }
    };

    const drawGridNumbers = (context, k, at, unit) => {
        const { gridMajorStep: major } = texts;
        const size = Math.max(8, Math.round(8 * k));
        context.font = `${size}px Tahoma, sans-serif`;
        context.textBaseline = 'top';
        context.textAlign = 'left';
        for (let x = major; x < width; x += major)
            haloText(context, unit, String(x), at(x) + 2, 1);
        for (let y = major; y < height; y += major)
            haloText(context, unit, String(y), 2, at(y) + 2);
    };

    const drawPoints = (context, k, at, unit) => {
        const rect = (span) => () => {
            context.beginPath();
            context.rect(at(span.left), at(span.top), at(span.right) - at(span.left), at(span.bottom) - at(span.top));
        };
        // The box on the edges of the pixels it covers, half of its line either side: column X1
        // and row Y1 lie outside it.
        if (aids.box)
            haloed(context, unit, rect(aids.box), { dash: [4, 3] });
        if (aids.textCell)
            haloed(context, unit, rect(aids.textCell), { dash: [1.5, 2], colour: CellColour });
        const radius = Math.max(3, 2.5 * k);
        const centre = (point) => [(point.x + 0.5) * k, (point.y + 0.5) * k];
        // The pen's place: a diamond, where the given points are rings, as the desktop draws them.
        if (aids.penAfter) {
            const [x, y] = centre(aids.penAfter);
            const r = radius * 1.6;
            haloed(context, unit, () => {
                context.beginPath();
                context.moveTo(x, y - r);
                context.lineTo(x + r, y);
                context.lineTo(x, y + r);
                context.lineTo(x - r, y);
                context.closePath();
            }, { colour: PenColour });
        }
        const size = Math.max(9, Math.round(9 * k));
        context.font = `${size}px Tahoma, sans-serif`;
        context.textBaseline = 'top';
        for (const mark of aids.marks) {
            const [x, y] = centre(mark);
            // A ring, leaving the pixel itself in sight.
            haloed(context, unit, () => {
                context.beginPath();
                context.arc(x, y, 3.5 * k, 0, 2 * Math.PI);
            });
            // The label outside the box or cell, on the side of its corner the point is, so that
            // it hides none of the shape; elsewhere below right. Turned to the other side where
            // the view ends.
            const labelWidth = context.measureText(mark.label).width;
            const region = aids.box ?? aids.textCell;
            let left = region ? mark.x < (region.left + region.right) / 2 : false;
            let above = region ? mark.y < (region.top + region.bottom) / 2 : false;
            if (left ? x - radius - 2 - labelWidth < 0 : x + radius + 2 + labelWidth > overlay.width)
                left = !left;
            if (above ? y - radius - 1 - size < 0 : y + radius + 1 + size > overlay.height)
                above = !above;
            context.textAlign = left ? 'right' : 'left';
            haloText(context, unit, mark.label, left ? x - radius - 2 : x + radius + 2,
                     above ? y - radius - 1 - size : y + radius + 1);
        }
    };

    const follow = () => {
        aids = pass.engine.aids();
        if (reason.textContent !== (aids.emptyReason ?? ''))
            reason.textContent = aids.emptyReason ?? '';
        reason.hidden = aids.emptyReason === null;
        if (description.textContent !== aids.description)
            description.textContent = aids.description;
        describe();
        draw();
    };
    // Every pass that paints, the loupe's drawing first.
    const before = pass.onPaint;
    pass.onPaint = () => {
        before?.();
        follow();
    };
    follow();
    // A new size of the window scales the view: drawn again once the page has fitted it.
    addEventListener('resize', () => requestAnimationFrame(draw));

    const toggle = (name) => {
        shown[name] = !shown[name];
        draw();
    };
    return [
        { id: 'ShowPoints', text: texts.showPoints, checked: () => shown.points, run: () => toggle('points') },
        { id: 'ShowGrid', text: texts.showGrid, checked: () => shown.grid, run: () => toggle('grid') },
    ];
}
