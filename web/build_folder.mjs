// Makes the folder of the hosted page from the files the build names (index.html, the manifest
// and the icons), and nothing else: the folder is made anew, so that a file left there by an
// older build is neither shipped nor cached. Writes its service worker, with the list of the
// files to cache and the name of its cache: the release and a digest of every byte of every file
// and of the worker itself, so that any change is a new cache. The same files give the same bytes.
// Usage: node build_folder.mjs FOLDER VERSION FILE...
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [folder, version, ...paths] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const worker = 'service_worker.js';
const by_name = new Map(paths.map(path => [basename(path), path]));
if (!paths.length || by_name.size !== paths.length || by_name.has(worker))
    throw new Error(
        `build_folder.mjs: the files must be named once each, ${worker} not among them`,
    );
const names = [...by_name.keys()].sort();

rmSync(folder, { recursive: true, force: true });
mkdirSync(folder, { recursive: true });
const template = readFileSync(join(here, worker), 'utf8');
const digest = createHash('sha256').update(template);
for (const name of names) {
    const data = readFileSync(by_name.get(name));
    digest.update(`\0${name}\0${data.length}\0`).update(data);
    copyFileSync(by_name.get(name), join(folder, name));
}
// The folder itself is what a home screen opens (the manifest's start_url).
const files = ['./', ...names];
const source = template
    .replace("'@FILES@'", JSON.stringify(files))
    .replace('@BUILD@', `${version} ${digest.digest('hex').slice(0, 16)}`);
writeFileSync(join(folder, worker), source);
