#pragma once

#include <QSpinBox>
#include <QUrl>
#include <chrono>
#include <memory>

#include "core/Error.h"
#include "db/DataSource.h"
#include "db/MemTable.h"
#include "frame/forms/C_Form.h"
#include "soap/Client.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace registry {

// The postcode service's settings, read from the environment or, failing
// that, from the [cep] section of cobranca.ini beside the host program:
//   COBRANCA_CEP_URL     / url       scheme, host and optionally the path
//   COBRANCA_CEP_HASH    / hashAut   the credential the service asks for
//   COBRANCA_CEP_TIMEOUT / timeout   seconds to wait for an answer (15)
// There is no built-in host: without an address the service is not used.
struct TConfiguracaoCep {
    QString endereco;
    QString hashAut;
    std::chrono::milliseconds tempoLimite{std::chrono::seconds(15)};
};
TConfiguracaoCep ConfiguracaoCep();

// Raised when the installation names no postcode service.
class TServicoCepNaoConfigurado : public plat::Error {
  public:
    TServicoCepNaoConfigurado();
};

// The postcode service's contract bound to a SOAP client of its own.
class TIQVRCep {
  public:
    explicit TIQVRCep(std::unique_ptr<plat::soap::Client> client);

    plat::soap::Client& client() { return *client_; }
    // The records are WS_CEP::CepStruct, in the service's order.
    plat::soap::RecordArray ConsultaCep(const QString& pHashAut, const QString& cep,
                                        const QString& pInfo);
    plat::soap::RecordArray ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                             const QString& bairro, const QString& nome_munic,
                                             const QString& uf, int limit, const QString& pInfo);

  private:
    plat::soap::RecordArray call(const QString& operation, const plat::soap::Record& arguments);
    std::unique_ptr<plat::soap::Client> client_;
};

// The contract at an address; an empty address takes the installation's
// (TServicoCepNaoConfigurado when there is none). An address without a path
// gets the service's own: the description's with UseWSDL, else the SOAP
// endpoint's. With UseWSDL the calls go to the endpoint that description
// names by the service's convention (".../wsdl/IQVRCep" → ".../soap/IQVRCep").
std::unique_ptr<TIQVRCep> GetIQVRCep(bool UseWSDL = false, const QString& Addr = {});
// The address the calls of GetIQVRCep(UseWSDL, Addr) go to.
QUrl EnderecoIQVRCep(bool UseWSDL, const QString& Addr);

// Who asks: database server, client machine, database, the client's
// operating-system user and the session's database user, each behind its tag.
QString MontaInfoSessao();

// The result of the last look-up.
struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP;  // with its dash
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

// A postcode with its dash before the sixth character.
QString CepComTraco(const QString& cep);

// The postcode look-up: Consulta asks the service for one postcode and keeps
// its city and postcode in the local tables; Pesquisa lets the user search by
// address first.
class TF_CEP : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_CEP(QWidget* owner = nullptr);

    TDadosCEP Dados;

    plat::Label* Label1;
    plat::Edit* edtEnd;
    plat::Label* Label2;
    plat::Edit* edtBairro;
    plat::Label* Label3;
    plat::Edit* edtMunic;
    plat::Label* Label4;
    plat::Edit* edtUf;
    plat::Label* Label5;
    plat::ControlT<QSpinBox>* spnLimite;
    plat::Label* Label6;
    plat::DBGrid* DBGrid1;
    plat::SpeedButton* B_OK;
    plat::SpeedButton* B_Cancela;
    plat::SpeedButton* B_Localiza;
    plat::PopupMenu* PopupMenu1;
    plat::MenuItem* OK1;
    plat::MenuItem* Cancela1;
    plat::MenuItem* Localizar1;
    plat::MemTable CDS;
    plat::DataSource DataSource1{&CDS};

    // 0 found (Dados filled, local tables in step), -1 unknown to the
    // service (Dados cleared), 9 any failure (nothing shown here).
    int Consulta(const QString& cep);
    // The window, modally; OK runs Consulta on the chosen row's postcode and
    // returns its result; -2 when cancelled (Dados untouched).
    int Pesquisa();
    void Inicializa();
    // The city and the postcode of Dados in the local tables: both inserts
    // happen, or neither, in the caller's transaction when one is open.
    void SincronizaTabelas();
    void B_LocalizaClick();

  private:
    void fechaCom(int result);
};

}  // namespace registry
