/*
 * Handles the user's actions on a party's e-mails, phones, postcode and country. To add an e-mail
 * or phone, the party is saved if needed, the child dataset is opened on the party's ID, and a row
 * is appended; the handlers set in montaConsultas then fill, check and store it. A postcode is
 * resolved from the local tables or through F_CEP, depending on the UTILIZA_WEBSERVICE_CEP
 * setting, and the address found is written into qryEntidade. The country step refreshes only the
 * description shown for the code.
 */
#include "registry/U_Entidade2_Detalhe.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/Pesquisa.h"
#include "frame/Rotinas.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/CheckCPF_CGC.h"
#include "registry/U_CEP.h"
#include "registry/U_CepCadastro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/U_Entidade2_Detalhe_Interno.h"
#include "registry/U_Historico_Entidade.h"
#include "registry/U_Login_Confirmacao.h"
#include "registry/U_SEFAZ.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

// The entity detail's e-mails, contacts, postcode and country.

namespace registry {

using namespace entidade_interno;

// ---------------------------------------------------------------- contacts

void TF_Entidade2_Detalhe::B_AdicionaEmailClick() {
    // A new party is written first, so its e-mail rows have a party to belong to.
    if ((qryEntidade.state() == plat::DataSet::State::Insert || qryEntidade.updatesPending()) &&
        !GravaEntidade()) {
        // Reached only when a save was needed and failed. With nothing new or pending, the test
        // stops before GravaEntidade and the party is not saved again.
        return;
    }
    PostaEmailPendente();
    // The party's ID is bound only on opening. A dataset that is already open keeps the party it
    // was opened with, so it has to be closed when the form moves to another party.
    if (!Q_Email.active()) {
        Q_Email.paramByName(QStringLiteral("id_entidade"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        Q_Email.open();
    }
    Q_Email.append();
}

void TF_Entidade2_Detalhe::B_ExcluiEmailClick() {
    if (plat::messageDlg(QStringLiteral("Deseja excluir o registro ?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) == plat::mrYes &&
        Q_Email.active() && !Q_Email.isEmpty()) {
        // The afterDelete handler applies the deletion to the table at once, so cancelling the
        // party's edit later does not bring the e-mail back.
        Q_Email.remove();
    }
}

// Unlike the e-mail button, this calls GravaEntidade every time, without first looking for pending
// changes.
void TF_Entidade2_Detalhe::B_AdicionaClick() {
    if (!GravaEntidade())
        return;
    if (!Q_Telefones.active()) {
        Q_Telefones.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        Q_Telefones.open();
    }
    // append fires onNewRecord, which draws the phone's ID and copies the party's. The row reaches
    // the table only when it is posted.
    Q_Telefones.append();
    focaCampo(dbgTelefones);
}

// The party is saved before the question is asked, so answering No still leaves its changes
// stored. The question also appears when there is no phone to delete; the check for an empty list
// comes after it.
void TF_Entidade2_Detalhe::B_ExcluiClick() {
    if (!GravaEntidade())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) == plat::mrYes &&
        Q_Telefones.active() && !Q_Telefones.isEmpty()) {
        Q_Telefones.remove();
    }
}

// Tells whether the postcode is in the local table and, if not, warns the user itself, so callers
// need no message of their own. The warning quotes the edit box, not the argument. Focus goes back
// to the box only while a new party is being inserted.
bool TF_Entidade2_Detalhe::VerificaCEPCadastrado(const QString& cep) {
    qryCEP.close();
    qryCEP.paramByName(QStringLiteral("CEP")).setAsString(cep);
    qryCEP.open();
    if (!qryCEP.isEmpty())
        return true;
    plat::messageBox(QStringLiteral("O CEP %1 não está cadastrado.").arg(edtCEP->text()),
                     QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
    if (qryEntidade.state() == plat::DataSet::State::Insert)
        focaCampo(edtCEP);
    return false;
}

// Fills the address from the postcode. It does nothing unless the party is being edited, and skips
// parties of type E.
void TF_Entidade2_Detalhe::edtCEPExit() {
    if (!qryEntidade.active() || !qryEntidade.editing() ||
        textoEntidade(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("E")) {
        return;
    }
    const QString cep = textoEntidade(qryEntidade, "CEP");
    if (configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) != 1) {
        // The order of the tests matters: an empty postcode must stop here, or
        // VerificaCEPCadastrado would warn about it. The street is filled only when blank, so a
        // typed one is kept.
        if (!cep.isEmpty() && VerificaCEPCadastrado(cep) && qryEntidade.editing() &&
            textoEntidade(qryEntidade, "ENDERECO").isEmpty()) {
            poeEntidade(
                qryEntidade, "ENDERECO",
                frame::LookupValue(QStringLiteral("TALDA_FIN.CEP"), QStringLiteral("LOGRADOURO"),
                                   QStringLiteral("CEP"), QString(), cep));
        }
        // The query is closed first so that it runs again with the new postcode.
        qryCidade.close();
        qryCidade.paramByName(QStringLiteral("CEP")).setAsString(cep);
        qryCidade.open();
        if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) != 1) {
            // With this setting off, a postcode without a city leaves the typed values alone:
            // "Santos" and "SP" stay. In the other branch the same postcode sets both fields to
            // null.
            if (!qryCidade.isEmpty()) {
                poeEntidade(qryEntidade, "CIDADE",
                            qryCidade.fieldByName(QStringLiteral("DESCRICAO")).value());
                poeEntidade(qryEntidade, "UF", qryCidade.fieldByName(QStringLiteral("UF")).value());
            }
        } else {
            // Holds the city's code, not its name; the name goes into the CIDADE field below.
            cidade =
                frame::LookupValue(QStringLiteral("talda_fin.cep"), QStringLiteral("codigo_cidade"),
                                   QStringLiteral("cep"), QString(), cep)
                    .toString();
            poeEntidade(qryEntidade, "CIDADE",
                        qryCidade.isEmpty()
                            ? plat::Value()
                            : qryCidade.fieldByName(QStringLiteral("DESCRICAO")).value());
            poeEntidade(qryEntidade, "UF",
                        qryCidade.isEmpty() ? plat::Value()
                                            : qryCidade.fieldByName(QStringLiteral("UF")).value());
        }
        // Also catches a postcode that is registered but has no matching city, which
        // VerificaCEPCadastrado lets through. It only warns; the user can carry on.
        if (!cep.isEmpty() && qryCidade.isEmpty())
            frame::aviso(QStringLiteral("CEP Inválido!!"));
        return;
    }
    // Zero means found, -1 not found, and any other value is reported as a communication failure.
    // Dados is read only after a zero, and the code relies on aborta to leave the method before
    // that.
    const int r = F_CEP->Consulta(cep);
    if (r != 0) {
        frame::erro(r == -1 ? QStringLiteral("CEP não encontrado!")
                            : QStringLiteral("Falha na Comunicação!"));
        focaCampo(edtCEP);
        frame::aborta();
    }
    const TDadosCEP& d = F_CEP->Dados;
    // The question is asked only when a street is already filled in. Answering No leaves all four
    // address fields as they were; with a blank street they are overwritten without asking.
    if (!textoEntidade(qryEntidade, "ENDERECO").trimmed().isEmpty() &&
        plat::messageDlg(QStringLiteral("Atualizar o campos?\rEndereço: ") + d.Endereco +
                             QStringLiteral("\rBairro: ") + d.Bairro +
                             QStringLiteral("\rCidade: ") + d.Municipio + QStringLiteral("-") +
                             d.UF,
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    poeEntidade(qryEntidade, "ENDERECO", d.Endereco);
    poeEntidade(qryEntidade, "BAIRRO", d.Bairro);
    poeEntidade(qryEntidade, "CIDADE", d.Municipio);
    poeEntidade(qryEntidade, "UF", d.UF);
    focaCampo(edtNumero);
}

void TF_Entidade2_Detalhe::btnPesquisaCEPClick() {
    if (!btnPesquisaCEP->isEnabled())
        return;
    if (configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) != 1) {
        // The chosen postcode goes into the CEP field, and edtCEPExit then fills in the address
        // just as if it had been typed.
        frame::Pesquisa(
            qryEntidade,
            {.edit = edtCEP,
             .sql = QStringLiteral(
                 "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO "
                 "\"Cidade\", C.UF \"Estado\"\n"
                 "  FROM TALDA_FIN.CEP CEP JOIN TALDA_FIN.CIDADE C ON CEP.CODIGO_CIDADE = "
                 "C.ID_CIDADE"),
             .campoPadrao = 3,
             .dialogo = frame::PesquisaDialogo::Global2,
             .campo = QStringLiteral("CEP"),
             .saida = [this] { edtCEPExit(); }});
        return;
    }
    const int r = F_CEP->Pesquisa();
    // Leaves before edit, so this result does not put the party into edit mode. The other failures
    // are reported after that step and leave it in edit mode.
    if (r == -2)
        return;
    if (!qryEntidade.editing())
        qryEntidade.edit();
    if (r != 0) {
        frame::erro(r == -1 ? QStringLiteral("CEP não encontrado!")
                            : QStringLiteral("Falha na Comunicação!"));
        focaCampo(edtCEP);
        return;
    }
    const TDadosCEP& d = F_CEP->Dados;
    // Here the postcode itself comes from the search and is written too. Unlike edtCEPExit, this
    // replaces an existing address without asking.
    poeEntidade(qryEntidade, "CEP", d.CEP);
    poeEntidade(qryEntidade, "ENDERECO", d.Endereco);
    poeEntidade(qryEntidade, "BAIRRO", d.Bairro);
    poeEntidade(qryEntidade, "CIDADE", d.Municipio);
    poeEntidade(qryEntidade, "UF", d.UF);
    focaCampo(edtNumero);
}

void TF_Entidade2_Detalhe::sbCadastroCepClick() {
    auto* cadastro = plat::Form::create<TF_CepCadastro>(nullptr);
    // The form must be released on both paths, so an exception from showModal is caught, the form
    // released and the exception passed on.
    try {
        cadastro->showModal();
    } catch (...) {
        cadastro->release();
        throw;
    }
    cadastro->release();
}

void TF_Entidade2_Detalhe::btnPaisClick() {
    frame::Pesquisa(qryEntidade,
                    {.sql = QStringLiteral("SELECT p.codigo_pais \"Código\", p.descricao "
                                           "\"País\" FROM talda_fis.pais p"),
                     .campoPadrao = 2,
                     .dialogo = frame::PesquisaDialogo::Global2,
                     .campo = QStringLiteral("CODIGO_PAIS"),
                     .saida = [this] { edtCodigoPaisExit(); }});
}

// A null code clears the description, so no earlier country name is left showing. ID_PAIS, the
// country column that is written back with the party, is not changed here.
void TF_Entidade2_Detalhe::edtCodigoPaisExit() {
    if (!qryEntidade.active() || !qryEntidade.editing())
        return;
    const plat::Value codigo = qryEntidade.fieldByName(QStringLiteral("CODIGO_PAIS")).value();
    poeEntidade(qryEntidade, "DESCRICAO_PAIS",
                codigo.isNull() ? plat::Value()
                                : frame::LookupValue(
                                      QStringLiteral("talda_fis.pais"), QStringLiteral("descricao"),
                                      QStringLiteral("codigo_pais"), QString(), codigo));
}

}  // namespace registry
