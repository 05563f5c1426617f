// The window's controls, found by their names, and what the set-up and the pass do to them.

import { Selector } from './combobox.js';

export const byId = (id) => document.getElementById(id);

// A colour of the platform (0x00BBGGRR) in CSS.
export function cssColour(color) {
    return `rgb(${color & 0xFF}, ${(color >>> 8) & 0xFF}, ${(color >>> 16) & 0xFF})`;
}

// A slider and a selector are their field inside a box that carries the ticks or the list; the
// box takes the place, and the field fills it.
export function place(control, left, top, width, height) {
    const element = control.closest('.trackbar, .selector') ?? control;
    element.style.left = left + 'px';
    if (top >= 0)
        element.style.top = top + 'px';
    if (width >= 0)
        element.style.width = width + 'px';
    if (height >= 0)
        element.style.height = height + 'px';
}

// Screen readers read a control's description from a hidden element of its own.
export function describe(element, description) {
    const id = 'Description-' + element.id;
    let holder = byId(id);
    if (!holder) {
        holder = document.createElement('span');
        holder.id = id;
        byId('Descriptions').append(holder);
    }
    holder.textContent = description;
    element.setAttribute('aria-describedby', id);
    return id;
}

// A hint is the control's tooltip and its accessible name.
export function setHint(element, hint) {
    element.title = hint;
    element.setAttribute('aria-label', hint);
}

export function createSelectors(count, onChange) {
    const holder = byId('Selectors');
    const selectors = [];
    for (let i = 0; i < count; ++i) {
        const selector = new Selector(i, onChange);
        holder.before(selector.element); // each a control of Form1 of its own, in focus order
        selectors.push(selector);
    }
    holder.remove();
    return selectors;
}

// The ticks under a slider, every tickEvery positions from its minimum to its maximum.
export function setTicks(slider, tickEvery) {
    slider.dataset.tickFrequency = String(tickEvery);
    const bar = slider.parentElement;
    bar.querySelector('.ticks')?.remove();
    const ticks = document.createElement('div');
    ticks.className = 'ticks';
    ticks.setAttribute('aria-hidden', 'true');
    const maximum = Number(slider.max);
    for (let at = 0; at <= maximum && tickEvery > 0; at += tickEvery) {
        const tick = document.createElement('span');
        tick.className = 'tick';
        tick.style.left = (100 * at / maximum) + '%';
        ticks.append(tick);
    }
    bar.append(ticks);
}

// Page Up and Page Down move a slider by the window's page step, as the desktop's do; a browser's
// own step is a tenth of the range. The move is the student's, so it runs the pass.
export function pageKeys(slider, pageStep) {
    slider.addEventListener('keydown', (event) => {
        const direction = { PageUp: 1, PageDown: -1 }[event.key];
        if (!direction || event.altKey || event.ctrlKey || event.metaKey)
            return;
        event.preventDefault();
        const value = Math.max(Number(slider.min), Math.min(Number(slider.max), Number(slider.value) + direction * pageStep));
        if (value !== Number(slider.value)) {
            slider.value = String(value);
            slider.dispatchEvent(new Event('input', { bubbles: true }));
            slider.dispatchEvent(new Event('change', { bubbles: true }));
        }
    });
}

// A finger or pen drags a slider wherever it lands and whichever way it sets off. The browser's
// own slider leaves a touch to scrolling when its first move is steep, and some browsers move only
// when the finger grabs the small thumb.
export function touchDrag(slider) {
    const ThumbWidth = 11; // the style sheet's thumb, whose middle runs from end to end
    const valueAt = (clientX) => {
        const box = slider.getBoundingClientRect();
        const width = slider.offsetWidth;
        const x = (clientX - box.left) * width / (box.width || 1);
        const share = Math.max(0, Math.min(1, (x - ThumbWidth / 2) / (width - ThumbWidth)));
        const min = Number(slider.min), max = Number(slider.max);
        return Math.round(min + share * (max - min));
    };
    let dragging = null;
    const follow = (event) => {
        const value = String(valueAt(event.clientX));
        if (slider.value !== value) {
            slider.value = value;
            slider.dispatchEvent(new Event('input', { bubbles: true }));
        }
    };
    slider.addEventListener('touchstart', (event) => event.preventDefault(), { passive: false });
    slider.addEventListener('pointerdown', (event) => {
        if (event.pointerType === 'mouse' || dragging !== null)
            return;
        event.preventDefault();
        dragging = event.pointerId;
        slider.setPointerCapture(event.pointerId);
        slider.focus({ preventScroll: true });
        follow(event);
    });
    slider.addEventListener('pointermove', (event) => {
        if (event.pointerId === dragging)
            follow(event);
    });
    const end = (event) => {
        if (event.pointerId !== dragging)
            return;
        dragging = null;
        slider.dispatchEvent(new Event('change', { bubbles: true }));
    };
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
        slider.addEventListener(type, end);
}
