// The pixels of a PNG screenshot, for tests that check what is drawn, as a person sees it, and not
// only what is named: `decode(png)` gives { width, height, at(x, y) → [r, g, b] }. It reads what
// browsers write for a screenshot: 8 bits a channel, RGB or RGBA, not interlaced.
import { inflateSync } from 'node:zlib';

export function decode(png) {
    let at = 8; // after the signature
    let width = 0,
        height = 0,
        channels = 0;
    const data = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colour, , , interlace] = body.subarray(8, 13);
            if (depth !== 8 || ![2, 6].includes(colour) || interlace !== 0)
                throw new Error(
                    `a PNG of depth ${depth}, colour type ${colour}, interlace ${interlace}`,
                );
            channels = colour === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    // Each row: a filter byte, then the row's bytes, filtered against the row above.
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? pixels[y * stride + i - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            const up_left = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = left;
            else if (filter === 2) predicted = up;
            else if (filter === 3) predicted = (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - up_left;
                const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - up_left)];
                predicted = a <= b && a <= c ? left : b <= c ? up : up_left;
            }
            pixels[y * stride + i] = (row[i] + predicted) & 0xff;
        }
    }
    return {
        width,
        height,
        at: (x, y) => {
            const i = Math.round(y) * stride + Math.round(x) * channels;
            return [pixels[i], pixels[i + 1], pixels[i + 2]];
        },
    };
}
