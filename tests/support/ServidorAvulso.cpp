#include "support/ServidorAvulso.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testsupport {

namespace {

std::string binariosDoPostgres() {
    const char* pasta = std::getenv("COBRANCA_PGBIN");
    return pasta && *pasta ? pasta : "/usr/lib/postgresql/15/bin";
}

// The server refuses to run as root: it runs as postgres then, as scripts/db does.
bool comoRoot() {
    return geteuid() == 0;
}

std::string donoDoServidor() {
    if (comoRoot())
        return "postgres";
    const passwd* p = getpwuid(geteuid());
    return p ? p->pw_name : "postgres";
}

std::string entreAspas(const std::string& texto) {
    std::string saida = "'";
    for (char c : texto) {
        if (c == '\'')
            saida += "'\\''";
        else
            saida += c;
    }
    return saida + "'";
}

}  // namespace

int ServidorAvulso::portaLivre() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t tamanho = sizeof a;
    int porta = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &tamanho) == 0) {
        porta = ntohs(a.sin_port);
    }
    close(s);
    return porta;
}

bool ServidorAvulso::roda(const std::string& comando) {
    const std::string completo = (comoRoot() ? "runuser -u postgres -- " : "") + comando + " >>" +
                                 pasta_ + "/saida.log 2>&1";
    if (std::system(completo.c_str()) == 0)
        return true;
    std::ifstream log(pasta_ + "/saida.log");
    erro_ = comando + "\n" + std::string(std::istreambuf_iterator<char>(log), {});
    return false;
}

ServidorAvulso::ServidorAvulso(const std::string& endereco, int porta) : porta_(porta) {
    char modelo[] = "/tmp/cobranca-avulso-XXXXXX";
    if (!mkdtemp(modelo)) {
        erro_ = "mkdtemp failed";
        return;
    }
    pasta_ = modelo;
    if (comoRoot()) {
        const passwd* p = getpwnam("postgres");
        if (!p || chown(pasta_.c_str(), p->pw_uid, p->pw_gid) != 0) {
            erro_ = "no postgres user to run the server";
            return;
        }
    }
    const std::string bin = binariosDoPostgres();
    const std::string dados = pasta_ + "/data";
    // No sync and a small server: it lives for one test.
    if (!roda(bin + "/initdb -N -D " + dados + " -U " + donoDoServidor() +
              " -E UTF8 --locale=C.UTF-8 --auth-local=trust --auth-host=scram-sha-256"))
        return;
    escreveHba();
    const std::string opcoes = "-c listen_addresses=" + endereco +
                               " -c port=" + std::to_string(porta) +
                               " -c unix_socket_directories=" + pasta_ +
                               " -c fsync=off -c shared_buffers=16MB -c max_connections=20";
    if (!roda(bin + "/pg_ctl -D " + dados + " -l " + pasta_ + "/server.log -w -t 30 -o " +
              entreAspas(opcoes) + " start"))
        return;
    ativo_ = true;
    const std::string portaTexto = std::to_string(porta_);
    const std::string dono = donoDoServidor();
    const char* chaves[] = {"host", "port", "user", "dbname", nullptr};
    const char* valores[] = {pasta_.c_str(), portaTexto.c_str(), dono.c_str(), "postgres", nullptr};
    admin_.reset(PQconnectdbParams(chaves, valores, 0));
    if (PQstatus(admin_.get()) != CONNECTION_OK)
        erro_ = PQerrorMessage(admin_.get());
}

ServidorAvulso::~ServidorAvulso() {
    admin_.reset();
    if (pasta_.empty())
        return;
    if (std::filesystem::exists(pasta_ + "/data/postmaster.pid"))
        roda(binariosDoPostgres() + "/pg_ctl -D " + pasta_ + "/data -m immediate -w stop");
    std::error_code ignorado;
    std::filesystem::remove_all(pasta_, ignorado);
}

std::string ServidorAvulso::exec(const std::string& sql) {
    return testsupport::exec(admin_.get(), sql);
}

void ServidorAvulso::criaLogin(const std::string& usuario, const std::string& senha) {
    char* verificador =
        PQencryptPasswordConn(admin_.get(), senha.c_str(), usuario.c_str(), "scram-sha-256");
    exec("create role " + usuario + " login password '" + verificador + "'");
    PQfreemem(verificador);
}

void ServidorAvulso::confiaSemSenha(const std::string& usuario) {
    confiados_.push_back(usuario);
    escreveHba();
    exec("select pg_reload_conf()");
}

// Its socket is trusted; over TCP a password is asked, but of the trusted users.
void ServidorAvulso::escreveHba() {
    std::ofstream hba(pasta_ + "/data/pg_hba.conf", std::ios::trunc);
    hba << "local all all trust\n";
    for (const std::string& u : confiados_)
        hba << "host all " << u << " 0.0.0.0/0 trust\n";
    hba << "host all all 0.0.0.0/0 scram-sha-256\n";
}

}  // namespace testsupport
