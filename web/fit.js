// The window at the largest scale that fits the browser's window, as a projector needs: a whole
// number of device pixels per pixel where it fits at least once, so the drawing area's pixels
// stay square and sharp; smaller than that, whatever fits.
//
// The room is the layout viewport's (the root's client size), which a phone or tablet keeps at its
// screen's width: innerWidth there grows with whatever reaches past the screen, the unscaled window
// at the start among it, so that a window fitted to it stays too wide and is cut off.

export function fitToWindow(element, sizes) {
    const margin = 8;
    const fit = () => {
        const ratio = window.devicePixelRatio || 1;
        const { clientWidth: width, clientHeight: height } = document.documentElement;
        const room = Math.min((width - 2 * margin) / sizes.formWidth, (height - 2 * margin) / sizes.formHeight);
        const whole = Math.floor(room * ratio) / ratio;
        const scale = whole >= 1 ? whole : Math.max(room, 0.1);
        element.style.transform = `scale(${scale})`;
        element.dataset.scale = String(scale);
        element.style.left = Math.max(0, Math.round((width - sizes.formWidth * scale) / 2)) + 'px';
        element.style.top = Math.max(0, Math.round((height - sizes.formHeight * scale) / 2)) + 'px';
    };
    fit();
    addEventListener('resize', fit);
}
