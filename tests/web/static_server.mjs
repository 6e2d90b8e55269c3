// A static file server for the page, on 127.0.0.1 only: the files of one folder, nothing else.
// It serves as a well-configured static host would: the pre-compressed copy beside a file
// (name.br, name.gz) when the browser takes that encoding, validators (ETag, Last-Modified) that
// turn a repeated request into a 304, and Cache-Control that has the browser ask again each
// time (the page's names carry no version; its service worker keeps the copy for offline use).
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};
// The encodings tried, best first, with the suffix of their pre-compressed copy.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// Whether the Accept-Encoding header takes the encoding (a q=0 refuses it).
function accepts(header, encoding) {
  for (const part of (header || '').split(',')) {
    const [name, ...parameters] = part.trim().split(';');
    if (name.trim().toLowerCase() !== encoding) continue;
    const quality = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !quality || Number(quality.slice(2)) > 0;
  }
  return false;
}

// The file to send for the path: the pre-compressed copy the browser takes, else the file;
// null when there is no regular file.
async function chooseFile(file, acceptEncoding) {
  let original;
  try {
    original = await stat(file);
  } catch {
    return null;
  }
  if (!original.isFile()) return null;
  for (const [encoding, suffix] of kEncodings) {
    if (!accepts(acceptEncoding, encoding)) continue;
    try {
      const packed = await stat(file + suffix);
      // A copy older than its file is left over from an earlier build.
      if (packed.isFile() && packed.mtimeMs >= original.mtimeMs) {
        return { path: file + suffix, encoding, modified: original.mtime };
      }
    } catch {
      // no copy in this encoding
    }
  }
  return { path: file, encoding: null, modified: original.mtime };
}

// Whether the request's validators say the browser's copy is current.
function notModified(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) {
    return match.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  }
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified.getTime() / 1000) * 1000 <= since;
}

// Serves `folder` on 127.0.0.1 at `port` (0: any free port); resolves to the server and its
// address once it listens. server.requests counts the requests answered.
export function serveFolder(folder, port = 0) {
  const root = normalize(folder + sep);
  const server = createServer(async (request, response) => {
    server.requests += 1;
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(root) || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(404).end();
      return;
    }
    const chosen = await chooseFile(file, request.headers['accept-encoding']);
    let body;
    try {
      if (chosen === null) throw new Error('no such file');
      body = await readFile(chosen.path);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const etag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': etag,
      'Last-Modified': chosen.modified.toUTCString(),
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (chosen.encoding) headers['Content-Encoding'] = chosen.encoding;
    if (notModified(request, etag, chosen.modified)) {
      delete headers['Content-Type'];
      delete headers['Content-Encoding'];
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  server.requests = 0;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({ server, address: `http://127.0.0.1:${bound}/` });
    });
  });
}

// Run by itself: serves the folder given and says where, until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node static_server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  serveFolder(folder, Number(port || 8080)).then(
      ({ address }) => console.log(`The trainer's page is at ${address} (Ctrl+C stops it)`),
      (error) => {
        console.error(`static_server: cannot serve on 127.0.0.1:${port || 8080}: ${error.message}`);
        process.exit(1);
      });
}
