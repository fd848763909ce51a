// Finishes the folder of the hosted page (index.html, the manifest and the icons already in it):
// writes its service worker, with the list of the folder's files to cache and the name of its
// cache, the release and a digest of every file, so that any change is a new cache. The same
// files give the same bytes.
// Usage: node build_folder.mjs FOLDER VERSION
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [folder, version] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const worker = 'service_worker.js';
const names = readdirSync(folder)
    .filter(name => name !== worker)
    .sort();
const digest = createHash('sha256');
for (const name of names) digest.update(`${name}\0`).update(readFileSync(join(folder, name)));
// The folder itself is what a home screen opens (the manifest's start_url).
const files = ['./', ...names];
const source = readFileSync(join(here, worker), 'utf8')
    .replace("'@FILES@'", JSON.stringify(files))
    .replace('@BUILD@', `${version} ${digest.digest('hex').slice(0, 16)}`);
writeFileSync(join(folder, worker), source);
