// Keeping the hosted page for play without a network: its service worker (service_worker.js)
// registered, and whether it could keep this copy, in words the page can show. The game plays
// online whatever the answer.

// The words the page shows when the copy cannot be kept.
export const cannot_keep_words = reason => `this copy cannot be kept for offline play: ${reason}`;

// Until a worker whose install is under way has activated or failed. A worker that fails to
// install says why in a message of its own (which may come before or after its state changes).
function settled(worker) {
    return new Promise(resolve => {
        const check = () =>
            (worker.state === 'activated' || worker.state === 'redundant') && resolve(worker.state);
        worker.addEventListener('statechange', check);
        check();
    });
}

// Registers the worker `script`; resolves to null once it keeps this copy (or at once, opened
// from a disk, where nothing needs keeping), or to the reason it cannot.
export async function keep_for_offline(script = 'service_worker.js') {
    if (!/^https?:$/.test(location.protocol)) return null;
    const container = navigator.serviceWorker;
    if (!container)
        return isSecureContext
            ? 'this browser keeps no service worker for it'
            : 'it is not served over HTTPS';
    const said = new Promise(resolve =>
        container.addEventListener('message', event => {
            const reason = event.data && event.data.cannot_keep;
            if (typeof reason === 'string') resolve(reason);
        }),
    );
    container.startMessages();
    let registration;
    try {
        registration = await container.register(script);
    } catch (error) {
        return `its service worker could not be registered (${error.message || error})`;
    }
    // A newer build's worker is looked for now, not at the browser's leisure (offline it is not
    // found, and what is kept stays).
    if (registration.active && !registration.installing && !registration.waiting)
        await registration.update().catch(() => {});
    const kept = (async () => {
        for (;;) {
            const worker = registration.installing || registration.waiting;
            if (!worker) return registration.active ? null : said;
            if ((await settled(worker)) === 'activated') return null;
            // Redundant: replaced by a newer worker (followed next), or failed, as it says.
            if (!registration.installing && !registration.waiting) return said;
        }
    })();
    return Promise.race([said, kept]);
}
