#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// The outside boleto component some current accounts print their boletos
// with ("CobreBemX.ContaCorrente", a Windows automation server). The issuing
// service reaches it through this adapter, by the members the component
// names: properties as dotted paths ("PadroesBoleto.PadroesBoletoImpresso.
// LayoutBoleto"), the document list and the print call. No build of this
// module carries the component; an installation that has a bridge to it
// installs a factory, and without one an account that uses it gets a clear
// message and no boleto.
namespace boleto {

class TDocumentoCobreBemX {
  public:
    virtual ~TDocumentoCobreBemX() = default;
    // A member of the document ("NumeroDocumento", "PadroesBoleto.Demonstrativo").
    virtual void set(const QString& membro, const QVariant& valor) = 0;
    // EnderecosEmailSacado.Add, then its Nome and Endereco.
    virtual void AdicionaEnderecoEmailSacado(const QString& nome, const QString& endereco) = 0;
};

class TCobreBemX {
  public:
    virtual ~TCobreBemX() = default;
    virtual void set(const QString& membro, const QVariant& valor) = 0;
    virtual QVariant get(const QString& membro) = 0;
    // DocumentosCobranca.Clear and DocumentosCobranca.Add.
    virtual void LimpaDocumentos() = 0;
    virtual TDocumentoCobreBemX& AdicionaDocumento() = 0;
    virtual void ImprimeBoletosSemPreview() = 0;
};

using FabricaCobreBemX = std::function<std::unique_ptr<TCobreBemX>()>;
// Installs the factory and returns the one it replaced; an empty one leaves
// the component out.
FabricaCobreBemX setFabricaCobreBemX(FabricaCobreBemX fabrica);
// The component, or null when this installation has none.
std::unique_ptr<TCobreBemX> CriaCobreBemX();

// The e-mail defaults handed to the component, chosen at installation:
// COBRANCA_COBREBEMX_SMTP_USUARIO, _SMTP_SENHA, _URL_IMAGENS and
// _URL_LOGOTIPO, else "cobrebemx/smtpUsuario", "smtpSenha", "urlImagens" and
// "urlLogotipo" of cobranca.ini. The password goes to the component only, and
// is taken from the file only when no one but the file's owner can read or
// change it.
struct TConfiguracaoCobreBemX {
    QString SmtpUsuario;
    QString SmtpSenha;
    QString UrlImagensCodigoBarras;
    QString UrlLogotipo;
};
TConfiguracaoCobreBemX LerConfiguracaoCobreBemX();

}  // namespace boleto
