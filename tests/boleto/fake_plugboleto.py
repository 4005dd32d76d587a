#!/usr/bin/env python3
"""A stand-in for the boleto registration service, for trying the module by
hand (the automated tests start their own server in process).

    python3 tests/boleto/fake_plugboleto.py [port]        (default 8443)

then, for the host:

    export COBRANCA_PLUGBOLETO_URL_API=https://127.0.0.1:8443/api/v1/boletos
    export COBRANCA_PLUGBOLETO_URL_IMPRESSAO=https://127.0.0.1:8443/api/v1/boletos/impressao/lote/
    export COBRANCA_PLUGBOLETO_CNPJ_SH=11222333000181 COBRANCA_PLUGBOLETO_CNPJ_CEDENTE=44555666000172
    export COBRANCA_PLUGBOLETO_TOKEN=0123456789abcdef0123456789abcdef
    export COBRANCA_PLUGBOLETO_CA_FILE=$PWD/tests/net/tls/ca.pem

It serves with the certificate of the tests' authority, registers every
boleto under an id of its own, and renders a one-page PDF. Each request is
printed as its method and path; headers and bodies are not.
"""
import json
import os
import ssl
import sys
import urllib.parse
from http.server import BaseHTTPRequestHandler, HTTPServer

TLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "net", "tls")
PDF = (b"%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
       b"2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
       b"3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n"
       b"trailer<</Root 1 0 R>>\n%%EOF\n")


class Servico(BaseHTTPRequestHandler):
    proximo = [1]

    def responde(self, status, corpo, tipo="application/json"):
        dados = corpo if isinstance(corpo, bytes) else json.dumps(corpo).encode()
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados)

    def do_POST(self):
        print("POST", self.path, flush=True)
        self.rfile.read(int(self.headers.get("Content-Length", "0")))
        if self.path.endswith("/impressao/lote"):
            return self.responde(200, {"_dados": {"protocolo": "P%d" % self.proximo[0]}})
        if self.path.endswith("/lote"):
            ident = "FAKE%05d" % self.proximo[0]
            self.proximo[0] += 1
            return self.responde(200, {"_dados": {"_sucesso": [{"idintegracao": ident}], "_falha": []}})
        self.responde(404, {})

    def do_GET(self):
        print("GET", self.path, flush=True)
        url = urllib.parse.urlparse(self.path)
        if "/impressao/lote/" in url.path:
            return self.responde(200, PDF, "application/pdf")
        consulta = urllib.parse.parse_qs(url.query)
        if "IdIntegracao" in consulta:
            ids = consulta["IdIntegracao"][0].split(",")
            return self.responde(200, {"_dados": [{"situacao": "EMITIDO", "idintegracao": i} for i in ids]})
        if "idIntegracao" in consulta:
            return self.responde(200, {"_dados": [{"motivo": "sem motivo"}]})
        self.responde(404, {})

    def log_message(self, *args):
        pass


def main():
    porta = int(sys.argv[1]) if len(sys.argv) > 1 else 8443
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(os.path.join(TLS, "server.pem"), os.path.join(TLS, "server.key"))
    servidor = HTTPServer(("127.0.0.1", porta), Servico)
    servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    print("https://127.0.0.1:%d" % porta, flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    main()
