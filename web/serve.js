'use strict';
// Serves the built page: only files inside the site folder, with the types
// browsers need (WebAssembly streams only as application/wasm).
//   node web/serve.js SITE [--lan] [--port N]
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
};

// The file a request path names inside root, or null when it would leave it.
function fileFor(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath.split('?')[0]);
  } catch (error) {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return decoded.endsWith('/') ? path.join(file, 'index.html') : file;
}

function serve(root) {
  return http.createServer((request, response) => {
    const file = fileFor(root, request.url);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    if (!file) {
      response.writeHead(400).end('bad path');
      return;
    }
    fs.stat(file, (error, stats) => {
      if (error || !stats.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': stats.size,
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
}

function lanAddresses() {
  return Object.values(os.networkInterfaces()).flat()
    .filter((entry) => entry && entry.family === 'IPv4' && !entry.internal).map((entry) => entry.address);
}

if (require.main === module) {
  const args = process.argv.slice(2);
  const site = args.find((arg) => !arg.startsWith('--'));
  if (!site || !fs.existsSync(site)) {
    console.error('usage: node serve.js SITE [--lan] [--port N]');
    process.exit(2);
  }
  const lan = args.includes('--lan');
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8000;
  const server = serve(fs.realpathSync(site));
  server.listen(port, lan ? '0.0.0.0' : '127.0.0.1', () => {
    console.log(`Tessera on http://127.0.0.1:${server.address().port}/`);
    if (lan) for (const address of lanAddresses()) console.log(`  and on http://${address}:${server.address().port}/`);
  });
}

module.exports = { serve, fileFor };
