// Runs before the lesson's module, as a classic script, so that it can say in Czech why the
// lesson cannot start where a module would never run: a browser without WebAssembly, or the
// folder build opened from disk, where the browser refuses to load its modules.
(function () {
    'use strict';
    function say(text) {
        var show = function () {
            var message = document.getElementById('PageMessage');
            message.textContent = text;
            message.hidden = false;
            document.documentElement.setAttribute('data-state', 'unavailable');
        };
        if (document.readyState === 'loading')
            document.addEventListener('DOMContentLoaded', show);
        else
            show();
    }
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        say('Tento prohlížeč neumí WebAssembly, a tak v něm Tvarolab neběží. ' +
            'Otevřete lekci v současném prohlížeči (Chrome, Edge, Firefox, Safari).');
        return;
    }
    window.addEventListener('error', function (event) {
        var target = event.target;
        if (!target || target.tagName !== 'SCRIPT')
            return;
        say(location.protocol === 'file:'
            ? 'Tuto stránku je třeba otevřít z webového serveru. Z disku otevřete místo ní ' +
              'soubor tvarolab.html, který má vše v sobě.'
            : 'Soubor lekce „' + target.getAttribute('src') + '“ se nepodařilo načíst.');
    }, true);
})();
