// The desktop's colour rules on the page's scheme, light or dark: the heading of the code in a
// blue that reads on the window's face, and the banner's strip where every shade of red reads.
// The rules are the engine's; the page only tells it its colours.

import { byId, cssColour } from './controls.js';

// A CSS colour as the platform's 0x00BBGGRR.
function platformColour(css) {
    const [r, g, b] = css.match(/\d+(\.\d+)?/g).map(Number);
    return (Math.round(b) << 16 | Math.round(g) << 8 | Math.round(r)) >>> 0;
}

// lightFace: the strip's colour where the window's face does not carry every shade.
export function createScheme(module, lightFace) {
    const listeners = [];
    const dark = matchMedia('(prefers-color-scheme: dark)');
    const face = () => platformColour(getComputedStyle(byId('Form1')).backgroundColor);
    const scheme = {
        headingColour: () => cssColour(module.readableBlue(face())),
        bannerStrip() {
            const background = face();
            if (module.everyShadeReadsOn(background))
                return { background: cssColour(background), text: getComputedStyle(byId('Form1')).color };
            return { background: cssColour(lightFace), text: 'rgb(0, 0, 0)' };
        },
        onChange: (listener) => listeners.push(listener),
    };
    dark.addEventListener('change', () => listeners.forEach((listener) => listener()));
    return scheme;
}
