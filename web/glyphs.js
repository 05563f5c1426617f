// The button pictures: read by their relative names, checked by the engine's rules, decoded by the
// browser. The single file carries them inside itself; the folder build fetches them.

// The platform's file-open error: its message names the file.
export class FileOpenError extends Error {}

async function fileBytes(module, reasons, name) {
    const embedded = document.querySelector(`script[type="application/base64"][data-file="${CSS.escape(name)}"]`);
    if (embedded) {
        const text = atob(embedded.textContent.trim());
        return Uint8Array.from(text, (c) => c.charCodeAt(0));
    }
    let response;
    try {
        response = await fetch(encodeURIComponent(name), { cache: 'no-cache' });
    } catch {
        throw new FileOpenError(module.fileOpenMessage(name, reasons.missing));
    }
    if (!response.ok)
        throw new FileOpenError(module.fileOpenMessage(name, reasons.missing));
    return new Uint8Array(await response.arrayBuffer());
}

// Starts reading every button's glyph file at once; each is checked and decoded, and fails, in
// its own step of the set-up. A failed read waits for its step as an error.
export function readGlyphFiles(module, form) {
    return new Map(form.barButtons.map(({ glyph: name }) => {
        const read = fileBytes(module, form.fileReasons, name);
        read.catch(() => {}); // reported at its step
        return [name, read];
    }));
}

// The glyph as a canvas of its own pixels, its transparent colour cleared.
export async function loadGlyph(module, reasons, name, read) {
    const bytes = await read;
    const problem = module.glyphProblem(bytes);
    if (problem)
        throw new FileOpenError(module.fileOpenMessage(name, problem));
    let bitmap;
    try {
        bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/bmp' }),
            { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    } catch {
        throw new FileOpenError(module.fileOpenMessage(name, reasons.notABitmap));
    }
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height);
    const cleared = module.clearGlyphBackground(pixels.data, canvas.width, canvas.height);
    context.putImageData(new ImageData(cleared, canvas.width, canvas.height), 0, 0);
    canvas.setAttribute('aria-hidden', 'true');
    return canvas;
}
