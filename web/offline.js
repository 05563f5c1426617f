// The folder build from a web server keeps itself for use without the network, and a browser can
// install it as an app: its service worker (sw.js, written by assemble.mjs) stores the whole build
// and serves it from then on. The single file has no worker beside it and registers none; nor does
// the page opened from disk, where browsers run no service worker.

const note = (error) => console.info('Tvarolab se pro práci bez sítě neuložil:', error?.message ?? error);

// The folder build links its manifest; the single file, which no browser installs, has none.
export function keepForOffline() {
    try {
        if (!document.querySelector('link[rel="manifest"]') || !/^https?:$/.test(location.protocol) ||
            !navigator.serviceWorker)
            return;
        // Once the set-up has ended (data-state): the worker fetches every file once more, which
        // would slow the first start.
        const root = document.documentElement;
        const register = () => navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(note);
        if (root.dataset.state) {
            register();
            return;
        }
        const observer = new MutationObserver(() => {
            if (root.dataset.state) {
                observer.disconnect();
                register();
            }
        });
        observer.observe(root, { attributes: true, attributeFilter: ['data-state'] });
    } catch (error) {
        note(error); // a sandboxed frame refuses even the question; the lesson runs on regardless
    }
}
