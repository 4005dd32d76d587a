// "&Atualizar Fornecedor": the row's PIX key, or its bank account, copied
// into the supplier's registry. A payee's account is where the money goes,
// so only a user who may maintain the supplier registry may do it; every
// change is kept in the registry's change log by the table's own trigger.
#include "core/Error.h"
#include "db/Query.h"
#include "payment/ChecaModalidade.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "roles/DireitoFornecedor.h"
#include "ui/Dialogs.h"

namespace payment {

namespace {

const char* const kFalhou = "Não foi possível atualizar os dados no cad. do forncedor!";

void executa(const QString& sql, std::initializer_list<std::pair<const char*, plat::Value>> p) {
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(sql);
    for (const auto& [nome, valor] : p)
        q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSql();
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::habilitaAtualizaFornecedor() {
    if (B_AtualizaCadForn->isEnabled() && !roles::PodeManterFornecedor())
        B_AtualizaCadForn->setEnabled(false);
}

// Runs at once on the shared session: inside a goods return it belongs to
// the return's transaction; cancelling the row does not undo it.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick() {
    if (!roles::PodeManterFornecedor()) {
        plat::messageDlg(QStringLiteral("Usuário sem permissão para alterar o cadastro do "
                                        "fornecedor!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    if (plat::messageDlg(QStringLiteral("Confirma a atualização dos dados referente \r a banco, "
                                        "agência e conta-corrente no cadastro do fornecedor?"),
                         plat::MsgType::Information, plat::Btn::YesNo) != plat::mrYes)
        return;
    const plat::Value fornecedor = titulo_.campo("CODIGO_FORNECEDOR");
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    const bool bancoPix =
        !banco.isNull() && QList<qint64>{341, 237, 41, 637}.contains(banco.asInteger());
    const QString codigo = campo("MODALIDADE_PAGAMENTO").asString();
    try {
        if (bancoPix && (codigo == QLatin1String("45") || codigo == QLatin1String("47")))
            atualizaPixFornecedor(fornecedor);
        else
            atualizaContaFornecedor(fornecedor);
    } catch (...) {
        plat::messageDlg(QString::fromUtf8(kFalhou), plat::MsgType::Warning, plat::Btn::Ok);
    }
}

// An empty key would wipe the supplier's registered one: refused.
void TF_Titulo_Pagar_Detalhe_Modalidade::atualizaPixFornecedor(const plat::Value& fornecedor) {
    const QString tipo = campo("TIPO_CHAVE").asString().trimmed();
    const QString chave = ConfereChavePix(tipo, campo("CHAVE_PIX").asString());
    if (tipo.isEmpty() || chave.isEmpty())
        throw plat::SilentAbort();
    if (linha().editing() && campo("CHAVE_PIX").asString() != chave)
        campo("CHAVE_PIX").setAsString(chave);
    executa(QStringLiteral("UPDATE /*PRG #6018 */ talda_mat.fornecedor \n"
                           "   SET tipo_chave = :tipo_chave, \n"
                           "       chave_pix  = :chave_pix \n"
                           " WHERE codigo_fornecedor = :fornecedor "),
            {{"tipo_chave", plat::Value(tipo)},
             {"chave_pix", plat::Value(chave)},
             {"fornecedor", fornecedor}});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::atualizaContaFornecedor(const plat::Value& fornecedor) {
    executa(QStringLiteral("UPDATE /*PRG #6018 */ talda_mat.fornecedor \n"
                           "   SET codigo_banco = :banco, \n"
                           "       codigo_agencia = :agencia, \n"
                           "       digito_agencia = :digito_agencia, \n"
                           "       conta_corrente_fornecedor = :conta, \n"
                           "       digito_conta_corrente = :digito_conta \n"
                           " WHERE codigo_fornecedor = :fornecedor "),
            {{"banco", campo("CODIGO_BANCO_FORNECEDOR").value()},
             {"agencia", campo("CODIGO_AGENCIA_FORNECEDOR").value()},
             {"digito_agencia", campo("DIGITO_AGENCIA_FORNECEDOR").value()},
             {"conta", campo("CONTA_CORRENTE_FORNECEDOR").value()},
             {"digito_conta", campo("DIGITO_CONTA_FORNECEDOR").value()},
             {"fornecedor", fornecedor}});
    plat::messageDlg(QStringLiteral("Dados atualizados!"), plat::MsgType::Warning, plat::Btn::Ok);
}

}  // namespace payment
