// The JavaScript half of the API, run once the engine's bindings are registered: a call the
// engine refuses returns its RangeError, thrown here; texts come packed into one view of
// UTF-16 code units (see Packed in bindings.cpp), unpacked here into strings and arrays.
Module['onRuntimeInitialized'] = ((before) => () => {
    const LeftOut = 0xFFFFFFFF;
    const decoder = new TextDecoder('utf-16le', { ignoreBOM: true });
    // Reads the packed view from the front. One decoding of the whole view, sliced, is much the
    // fastest; a decoder replaces lone surrogates, though, so where the view holds surrogates
    // each text is made of its units instead.
    const reader = (units) => {
        let surrogates = false;
        for (let i = 0; i < units.length && !surrogates; ++i)
            surrogates = (units[i] & 0xF800) === 0xD800;
        const decoded = surrogates ? null : decoder.decode(units);
        let at = 0;
        const number = () => {
            const value = units[at] * 0x10000 + units[at + 1];
            at += 2;
            return value;
        };
        const text = () => {
            const length = number();
            if (length === LeftOut)
                return null;
            const from = at;
            at += length;
            if (decoded !== null)
                return decoded.slice(from, at);
            let result = '';
            for (let chunk = from; chunk < at; chunk += 8192)
                result += String.fromCharCode.apply(null, units.subarray(chunk, Math.min(at, chunk + 8192)));
            return result;
        };
        const texts = () => Array.from({ length: number() }, text);
        return { number, text, texts };
    };
    const thrown = (result) => {
        if (result instanceof RangeError)
            throw result;
        return result;
    };
    const wrap = (owner, names, after) => {
        for (const name of names) {
            const call = owner[name];
            owner[name] = function (...args) {
                return after(thrown(call.apply(this, args)));
            };
        }
    };
    const same = (result) => result;
    const list = (units) => reader(units).texts();
    const pass = (units) => {
        const r = reader(units);
        return {
            lineLabelsVisible: r.number() === 1,
            coordinateLabels: r.texts(),
            label14: r.text(),
            label15: r.text(),
            edit1: r.text(),
            edit2: r.text(),
            memo1: r.texts(),
            memo2: r.texts(),
        };
    };
    wrap(Module, ['navigate', 'prompt', 'readableBlue', 'everyShadeReadsOn', 'clearGlyphBackground',
                  'pixelText', 'colorName', 'projectSaved', 'projectDownloaded'], same);
    wrap(Module['Engine'].prototype, ['pictureFile', 'projectArchive'], same);
    wrap(Module, ['itemTexts'], list);
    wrap(Module['Engine'].prototype, ['update'], pass);
    wrap(Module['Engine'].prototype, ['listing', 'fontItems'], list);
    wrap(Module['Drawing'].prototype, ['setPen', 'setBrush', 'fill', 'moveTo', 'lineTo',
                                       'rectangle', 'ellipse', 'setPixel', 'pixel'], same);
    if (before)
        before();
})(Module['onRuntimeInitialized']);
