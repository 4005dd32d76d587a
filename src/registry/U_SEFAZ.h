#pragma once

#include <QString>
#include <chrono>

#include "frame/forms/C_Form.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

namespace registry {

class TF_CEP;

enum TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// The tax authority's answer for one registration, as the electronic-document
// manager hands it over.
struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;  // cStat: "111" one registration, "112" several
    QString MotivoRetorno;
    QString SituacaoCadastro;  // cSit: "1" enabled
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

// The text between the first opening and the first closing tag of the name;
// empty unless both occur.
QString GetValueTag(const QString& tag, const QString& text);
bool FindString(const QString& part, const QString& text);
// Percent escapes and "+" of a URL-encoded text (UTF-8, else Latin-1).
QString DecodificaUrl(const QString& text);

// The taxpayer-registry look-up: asks the state tax authority, through the
// company's electronic-document manager, for a company's registration, with
// a one-day cache; the window lets the user pick the state and choose between
// the authority's address and the postcode service's.
class TF_SEFAZ : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);

    QString _Documento;
    TTipoDocumentoConsulta _TipoDocumento = tdCNPJ;
    double _CodigoEmpresa = 0;
    int _Resultado = -1;
    TF_CEP* _F_CEP;
    int v_Height = 0;
    TXMLCadastro XMLCadastro;
    // How long the manager may take to answer.
    std::chrono::milliseconds TempoLimite{12000};
    // Further authorities (a PEM file) the manager's certificate may be
    // signed by, beside the system's; empty: the system's only.
    QString ArquivoCa;

    plat::Label* LTipoDocumento;
    plat::Edit* edtDocumento;
    plat::Label* LUF;
    plat::ComboBox* cbUF;
    plat::Label* L_Dica;
    plat::Label* L_Progresso;
    plat::Panel* pnlResultado;
    plat::Label* L_nome;
    plat::Label* LEndereco;
    plat::RadioButton* rbEnderecoSefaz;
    plat::RadioButton* rbEnderecoCep;
    plat::Label* LEnderecoCep;
    plat::Label* L_cep;
    plat::SpeedButton* B_Prosseguir;
    plat::SpeedButton* B_Confirmar;

    // Shows the window for the document; the window's result code (-1 when
    // it closes without a query).
    int ConsultaNovoCNPJ(const QString& documento, double codigoEmpresa);
    // 0 enabled, 1 found but not enabled, -1 no usable answer.
    int ConsultaCNPJ(const QString& documento, const QString& uf, double codigoEmpresa);
    void BuscaCadastroSefaz(const QString& documento, const QString& uf, TXMLCadastro& cadastro);
    QString NomeDocumento() const;

    void B_ProsseguirClick();
    void B_ConfirmarClick();

  protected:
    void FormShow() override;

  private:
    void progresso(const QString& text);
    void mostraEndereco(const TXMLCadastro& c);
    QString inscricaoDoCliente(const QString& documento);
    QString cidadeLocal(const QString& codigoMunicipio, const QString& uf);
    void preencheEndereco(const QString& infCad, TXMLCadastro& c, bool cepSoNumeros);

    bool consultou_ = false;
};

}  // namespace registry
