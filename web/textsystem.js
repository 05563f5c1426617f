// TextOut's glyphs and the font list, as the browser can give them: the engine asks for a text's
// cell and has its glyphs drawn into the drawing area's pixels, as a window's text system does.

// The page carries Tahoma and Courier New itself (style.css), so it can always draw with them.
const OwnFamilies = ['Tahoma', 'Courier New'];

// A browser does not list the installed fonts. These are the families common on the systems
// where classes run; the ones the browser draws with a face of their own are offered.
const CommonFamilies = [
    'Arial', 'Arial Black', 'Calibri', 'Cambria', 'Candara', 'Comic Sans MS', 'Consolas',
    'Constantia', 'Corbel', 'Franklin Gothic Medium', 'Gabriola', 'Georgia', 'Impact',
    'Lucida Console', 'Lucida Sans Unicode', 'Microsoft Sans Serif', 'Palatino Linotype',
    'Segoe Print', 'Segoe Script', 'Segoe UI', 'Sylfaen', 'Times New Roman', 'Trebuchet MS',
    'Verdana', 'Webdings', 'Wingdings',
    'Helvetica', 'Helvetica Neue', 'Times', 'Courier', 'Menlo', 'Monaco', 'Geneva',
    'Lucida Grande', 'Avenir', 'Futura', 'Gill Sans', 'Optima', 'Baskerville', 'Didot',
    'American Typewriter', 'Chalkboard', 'Marker Felt', 'Papyrus', 'San Francisco',
    'DejaVu Sans', 'DejaVu Sans Mono', 'DejaVu Serif', 'Liberation Sans', 'Liberation Serif',
    'Liberation Mono', 'Noto Sans', 'Noto Serif', 'Noto Sans Mono', 'Ubuntu', 'Ubuntu Mono',
    'Cantarell', 'Roboto', 'Roboto Mono', 'Droid Sans', 'Droid Serif', 'Open Sans',
    'FreeSans', 'FreeSerif', 'FreeMono', 'Nimbus Sans', 'Nimbus Roman', 'Nimbus Mono PS',
    'URW Bookman', 'C059', 'P052', 'Z003',
];

const fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

// A family name as a CSS string: any character can be in a name.
function quoted(family) {
    return '"' + family.replace(/[\\"]/g, '\\$&').replace(/[\n\r\f]/g, ' ') + '"';
}

function cssFont(family, style, pixelSize) {
    return (style & fsItalic ? 'italic ' : '') + (style & fsBold ? 'bold ' : '') +
        pixelSize + 'px ' + quoted(family) + ', sans-serif';
}

// The families the browser draws with a face of their own: text in one differs in width from the
// same text in one of two generic fallbacks it would otherwise take (a face can match one of them
// by chance, never both).
function installedFamilies(context, families) {
    const probe = 'mmmmmmmmmmlli WŠ ž 0123456789';
    const widthIn = (font) => {
        context.font = '72px ' + font;
        return context.measureText(probe).width;
    };
    const fallbacks = ['monospace', 'serif'].map((fallback) => [fallback, widthIn(fallback)]);
    return families.filter((family) =>
        fallbacks.some(([fallback, width]) => widthIn(quoted(family) + ', ' + fallback) !== width));
}

function surface(width, height) {
    return typeof OffscreenCanvas === 'function'
        ? new OffscreenCanvas(width, height)
        : Object.assign(document.createElement('canvas'), { width, height });
}

export async function createTextSystem(windowFontPixels) {
    // The page's own faces must be loaded before the first text is measured with them.
    await Promise.all([
        document.fonts.load(windowFontPixels + 'px Tahoma'),
        document.fonts.load(windowFontPixels + 'px "Courier New"'),
    ]).catch(() => {});

    const measuring = surface(1, 1).getContext('2d');
    const families = OwnFamilies.concat(installedFamilies(measuring,
        CommonFamilies.filter((family) => !OwnFamilies.includes(family))));

    let drawing = null;
    const metrics = (context, text) => {
        const m = context.measureText(text);
        return {
            width: Math.round(m.width),
            ascent: Math.round(m.fontBoundingBoxAscent),
            height: Math.round(m.fontBoundingBoxAscent) + Math.round(m.fontBoundingBoxDescent),
        };
    };

    // The engine calls these from inside itself: an exception must not unwind through it, so
    // each answers something harmless instead (an empty cell, no glyphs).
    const guarded = (call, fallback) => (...args) => {
        try {
            return call(...args);
        } catch (error) {
            console.error('Tvarolab: text system:', error);
            return fallback;
        }
    };
    const system = {
        families: () => families,
        extent(text, family, style, pixelSize) {
            measuring.font = cssFont(family, style, pixelSize);
            const m = metrics(measuring, text);
            return [m.width, m.height];
        },
        draw(pixels, width, height, x, y, text, family, style, pixelSize, color) {
            if (!drawing || drawing.canvas.width !== width || drawing.canvas.height !== height)
                drawing = surface(width, height).getContext('2d', { willReadFrequently: true });
            const context = drawing;
            const image = new ImageData(
                new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, width * height * 4), width, height);
            context.putImageData(image, 0, 0);
            context.font = cssFont(family, style, pixelSize);
            const m = metrics(context, text);
            const rgb = `rgb(${color & 0xFF}, ${(color >>> 8) & 0xFF}, ${(color >>> 16) & 0xFF})`;
            context.fillStyle = rgb;
            context.textBaseline = 'alphabetic';
            context.fillText(text, x, y + m.ascent);
            // The canvas draws neither line; the platform puts them at the font's proportions.
            const thickness = Math.max(1, Math.round(pixelSize / 14));
            if (style & fsUnderline)
                context.fillRect(x, y + m.ascent + Math.max(1, Math.round(pixelSize / 10)), m.width, thickness);
            if (style & fsStrikeOut)
                context.fillRect(x, y + m.ascent - Math.round(pixelSize * 0.3), m.width, thickness);
            pixels.set(context.getImageData(0, 0, width, height).data);
        },
    };
    return {
        families: guarded(system.families, []),
        extent: guarded(system.extent, [0, 0]),
        draw: guarded(system.draw, undefined),
    };
}
