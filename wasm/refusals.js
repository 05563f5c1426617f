// A call the engine refuses returns its RangeError; here, back in JavaScript, it is thrown.
Module['onRuntimeInitialized'] = ((before) => () => {
    const throwing = (owner, names) => {
        for (const name of names) {
            const call = owner[name];
            owner[name] = function (...args) {
                const result = call.apply(this, args);
                if (result instanceof RangeError)
                    throw result;
                return result;
            };
        }
    };
    throwing(Module, ['navigate']);
    throwing(Module['Engine'].prototype, ['update']);
    throwing(Module['Drawing'].prototype, ['setPen', 'setBrush', 'fill', 'moveTo', 'lineTo',
                                           'rectangle', 'ellipse', 'setPixel', 'pixel']);
    if (before)
        before();
})(Module['onRuntimeInitialized']);
