/*
 * Carries out the actions of the role box and of two toolbar buttons: opening a role's screen,
 * removing a role, blocking or unblocking the entity with another user's approval, and showing the
 * history. Opening saves the entity first, then reloads the detail and commits if the entity has a
 * role. Removal works in a transaction that it starts when none is open, and ends with the same
 * reload without committing here. The selected role's number ties the steps together, as it picks
 * the screen class, the question, the setup column and the query. Screens created here are
 * released on normal return and on exception alike.
 */
#include "registry/U_Entidade2_Detalhe.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/GravaPendentes.h"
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

// The entity detail's role hub: opening, removing and blocking a role, and
// the party's history.

namespace registry {

using namespace entidade_interno;

namespace {

const QString kAindaNao = QStringLiteral("Esta ação ainda não está disponível nesta versão.");

// Looked up in the same table of screen factories as the role screens, so it must equal the name
// under which the chooser is registered there.
const char* const kChooser = "TF_Entidade2_Detalhe_Funcionario_Empresa";

// A radio of an exclusive group is unchecked only with its exclusivity off.
void desmarca(plat::RadioButton* r) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

}  // namespace

// ---------------------------------------------------------------- the hub

void TF_Entidade2_Detalhe::abreTela(const QString& classe) {
    // A class with no entry gives an empty factory, and that case is treated like a factory
    // returning null. The code below uses tela without another test, so it relies on aborta not
    // coming back.
    const TFabricaTelaEntidade fabrica = telasEntidade().value(classe);
    plat::Form* tela = fabrica ? fabrica() : nullptr;
    if (!tela) {
        frame::informa(kAindaNao);
        frame::aborta();
    }
    try {
        tela->showModal();
    } catch (...) {
        // The form is released before the exception goes on, since the caller has no pointer to
        // it. An exception also skips the caller's reload and commit.
        tela->release();
        throw;
    }
    tela->release();
}

// Saves the entity, checks what the selected role requires, opens its screen and reloads the
// detail. The early returns call passo5 as well, so a refusal does not leave out the commit step.
void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick() {
    const int sel = tipoSelecionado();
    const auto passo5 = [this] {
        if (algumPapelMarcado()) {
            // Taken before the commit, so that the decision rests on the state the form had until
            // then. If the entity was open, a new transaction follows the commit, because the form
            // goes on editing. With no role marked nothing is committed and the current
            // transaction continues.
            const bool fim = !qryEntidade.active();
            try {
                comitaTransacao();
            } catch (...) {
                // The party stays in its edit after a discarded commit too.
                if (!fim && !frame::db().inTransaction())
                    frame::db().startTransaction();
                throw;
            }
            if (!fim && !frame::db().inTransaction())
                frame::db().startTransaction();
        }
    };
    if (!GravaEntidade()) {
        passo5();
        return;
    }
    const auto marcadoOuSel = [&](TTipoEntidade t) { return papelMarcado(t) || sel == t; };
    // A role counts if the entity already has it or is about to get it. Opening Cooperado for an
    // entity that is already a supplier therefore still demands the registration number, though
    // Cooperado alone would not. The demand applies only when brasil() is true.
    if ((marcadoOuSel(teCliente) || marcadoOuSel(teFornecedor) || marcadoOuSel(teTransportadora)) &&
        textoEntidade(qryEntidade, "RG_INSCRICAO").isEmpty() && brasil()) {
        plat::messageBox(lblInscricaoEstadual->caption() + QStringLiteral(" não informado!"),
                         QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
        focaCampo(edtRG_Inscricao);
        passo5();
        return;
    }
    const QString codigo = textoEntidade(qryEntidade, "CODIGO_ENTIDADE");
    switch (sel) {
        case teCliente: {
            // Set again on each attempt, so a refusal from an earlier one does not carry over. It
            // is read once more after the address dialog.
            cadastraEnderecoCliente = true;
            // The search for customers at the same address runs only when the setting is 1 and the
            // entity is not yet a customer; an existing customer goes straight to the screen.
            if (configInt(QStringLiteral("VALIDAR_ENDERECO_CLIENTE")) == 1 &&
                !papelMarcado(teCliente)) {
                qryLocalizaEnderecoClientes.close();
                // Parameters and entity fields have the same names, so one loop copies them.
                for (const char* c : {"CEP", "ENDERECO", "NUMERO", "ID_ENTIDADE"}) {
                    qryLocalizaEnderecoClientes.paramByName(QString::fromLatin1(c))
                        .setValue(qryEntidade.fieldByName(QString::fromLatin1(c)).value());
                }
                qryLocalizaEnderecoClientes.open();
                if (!qryLocalizaEnderecoClientes.isEmpty()) {
                    auto* dlg = plat::Form::create<TF_Entidade2_Cliente_EnderecoR>(this);
                    try {
                        dlg->showModal();
                    } catch (...) {
                        dlg->release();
                        throw;
                    }
                    dlg->release();
                }
            }
            // On refusal the radio is cleared and no screen opens, but the reload and commit after
            // the switch still run.
            if (cadastraEnderecoCliente)
                abreTela(QString::fromLatin1(kPapeisEntidade[teCliente].telaClasse));
            else
                desmarca(rbCliente);
            break;
        }
        case teFuncionario: {
            // Nobody may be an active third party and an employee together. Only the first row
            // counts: with SITUACAO "D" the employee screen opens, with another value it is
            // refused. The teTerceiro case applies the same rule the other way round.
            if (papelMarcado(teTerceiro) && !qryTerceiro.isEmpty()) {
                qryTerceiro.first();
                if (textoEntidade(qryTerceiro, "SITUACAO") != QLatin1String("D")) {
                    frame::informa(QStringLiteral("A Entidade ") + codigo +
                                   QStringLiteral(" já está cadastrada como \"Terceiro\"!"));
                    passo5();
                    return;
                }
            }
            // The chooser only when its list would show a line: an employee
            // row of a company that exists.
            bool escolhe = false;
            if (configInt(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")) == 1) {
                plat::Query lista;
                lista.sql().setText(QStringLiteral(
                    "SELECT F.CODIGO_EMPRESA FROM TALDA_RH.FUNCIONARIO F\n"
                    "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
                    " WHERE F.ID_ENTIDADE = :id_entidade AND F.TIPO = 'PR' LIMIT 1"));
                lista.paramByName(QStringLiteral("id_entidade"))
                    .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
                lista.open();
                escolhe = !lista.isEmpty();
            }
            abreTela(escolhe ? QString::fromLatin1(kChooser)
                             : QString::fromLatin1(kPapeisEntidade[teFuncionario].telaClasse));
            break;
        }
        case teTerceiro: {
            if (papelMarcado(teFuncionario) && !qryFuncionario.isEmpty()) {
                qryFuncionario.first();
                if (textoEntidade(qryFuncionario, "SITUACAO") != QLatin1String("D")) {
                    frame::informa(QStringLiteral("A Entidade ") + codigo +
                                   QStringLiteral(" já está cadastrada como \"Funcionário\"!"));
                    passo5();
                    return;
                }
            }
            abreTela(QString::fromLatin1(kPapeisEntidade[teTerceiro].telaClasse));
            break;
        }
        default:
            if (sel >= 0)
                abreTela(QString::fromLatin1(kPapeisEntidade[sel].telaClasse));
            break;
    }
    // Comes before passo5, so that its test for marked roles sees the state after the reload,
    // including a role just created.
    PreparaDetalhe(int(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger()), false);
    passo5();
}

void TF_Entidade2_Detalhe::apagaPapel(TTipoEntidade t) {
    plat::Query& q = qryTipo(t);
    if (q.isEmpty())
        return;
    // The key test and the one-row remove below both work on the current row, so the position is
    // fixed first.
    q.first();
    // A party with only the adviser's relationship row is read with a
    // stand-in row of key 0: there is no adviser row to delete.
    if (t == teAssessorPecuario &&
        q.fieldByName(QStringLiteral("ID_ASSESSOR_PECUARIO")).asInteger() == 0)
        return;
    // Some rows go by a statement of the party instead of the dataset's
    // one-row delete. The farmer query reads the relationship row, which the
    // caller deletes; the farmer row goes by the party, whether there is one
    // or not. The employee and the third party hold a row per employment:
    // every undismissed one goes at once.
    if (t == tePecuarista || t == teFuncionario || t == teTerceiro) {
        plat::Query apaga;
        apaga.sql().setText(q.updateObject()->deleteSql().text());
        apaga.paramByName(QStringLiteral("OLD_ID_ENTIDADE"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        apaga.execSql();
        return;
    }
    // Only takes the row out of the dataset; the next call sends the deletion to the database.
    q.remove();
    frame::GravaPendentes(q);
}

void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick() {
    if (!frame::db().inTransaction())
        frame::db().startTransaction();
    const int sel = tipoSelecionado();
    if (sel < 0)
        return;
    static const char* const perguntas[kTiposEntidade] = {
        "Deseja excluir os dados de assessor pecuário?",
        "Deseja excluir os dados de cliente?",
        "Deseja excluir os dados de fornecedor?",
        "Deseja excluir os dados de funcionario?",
        "Deseja excluir os dados de pecuarista?",
        "Deseja excluir os dados de representante?",
        "Deseja excluir os dados de transportadora?",
        "Deseja excluir os dados do Cooperado?",
        "Deseja excluir os dados de Terceiro?"};
    // Read once at the start, as the deletion, the update and the final reload all need it.
    const plat::Value id = qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
    if (plat::messageBox(QString::fromUtf8(perguntas[sel]), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes) {
        // The role's own rows go before the relationship. If this throws, the relationship is
        // still there and the role has not vanished from the entity halfway.
        apagaPapel(TTipoEntidade(sel));
        qryDelRelacEntidade.paramByName(QStringLiteral("OLD_ID_ENTIDADE")).setValue(id);
        qryDelRelacEntidade.paramByName(QStringLiteral("ID_TIPO_ENTIDADE"))
            .setValue(
                Q_Parametro_Setup.fieldByName(QString::fromLatin1(kPapeisEntidade[sel].colunaSetup))
                    .value());
        qryDelRelacEntidade.execSql();
        if (sel == tePecuarista) {
            pnlRegimeEspecial->setVisible(false);
            plat::Query q;
            q.sql().setText(
                QStringLiteral("UPDATE TALDA_VEN.ENTIDADE SET REGIME_ESPECIAL = 0 WHERE "
                               "ID_ENTIDADE = :ID_ENTIDADE"));
            q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(id);
            q.execSql();
        }
    }
    // Also runs when the answer was No, so the screen returns to what the database holds either
    // way.
    PreparaDetalhe(int(id.toInt()), false);
}

void TF_Entidade2_Detalhe::B_BloquearClick() {
    auto* login = plat::Form::create<TF_Login_Confirmacao>(nullptr);
    try {
        login->Senha->clear();
        login->showModal();
        // The user who logged in, not what the field shows now; it must be
        // someone other than the clerk at the keyboard.
        const QString aprovador = login->current_user;
        if (login->conectou && !recusaAprovacaoPropria(aprovador)) {
            plat::Query direitos;
            // A username may occur on several employee rows; MAX joins them, so a permission of 1
            // on any row is enough. Without a match the query still returns one row, holding
            // nulls. Only the column is trimmed and lowered, so the name passed in must already
            // have that form.
            direitos.sql().setText(QStringLiteral(
                "SELECT MAX(PERMITE_BLOQUEAR_ENTIDADE) PERMITE_BLOQUEAR_ENTIDADE,\n"
                "       MAX(PERMITE_DESBLOQUEAR_ENTIDADE) PERMITE_DESBLOQUEAR_ENTIDADE\n"
                "  FROM TALDA_RH.FUNCIONARIO WHERE LOWER(TRIM(USERNAME)) = :USUARIO"));
            direitos.paramByName(QStringLiteral("USUARIO")).setAsString(aprovador);
            direitos.open();
            const bool ativar = B_Bloquear->text() == QLatin1String("&Ativar");
            const int permite =
                int(direitos
                        .fieldByName(ativar ? QStringLiteral("PERMITE_DESBLOQUEAR_ENTIDADE")
                                            : QStringLiteral("PERMITE_BLOQUEAR_ENTIDADE"))
                        .asInteger());
            if (permite != 1) {
                frame::erro(
                    ativar ? QStringLiteral("Atenção! Usuário sem permissão para Ativar Entidade! "
                                            "Verifique! ")
                           : QStringLiteral("Atenção! Usuário sem permissão para Inativar "
                                            "Entidade! Verifique! "));
            } else {
                Q_BloqueioDesbloqueio.paramByName(QStringLiteral("ATIVA"))
                    .setAsInteger(ativar ? 1 : 0);
                Q_BloqueioDesbloqueio.paramByName(QStringLiteral("ID_ENTIDADE"))
                    .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
                Q_BloqueioDesbloqueio.paramByName(QStringLiteral("USUARIO_APROVACAO"))
                    .setAsString(aprovador);
                Q_BloqueioDesbloqueio.execSql();
                // The statement above has already changed the table. The loaded row gets the same
                // value, so that a later save does not carry the old one, and it must be in edit
                // before a field can be set.
                if (!qryEntidade.editing())
                    qryEntidade.edit();
                poeEntidade(qryEntidade, "ATIVA", ativar ? 1 : 0);
                mostraInativa(!ativar);
                HabilitaTiposEntidade();
                frame::informa(ativar ? QStringLiteral("Entidade Ativada com Sucesso!")
                                      : QStringLiteral("Entidade Inativada com Sucesso!"));
            }
        }
    } catch (...) {
        login->release();
        throw;
    }
    login->release();
}

void TF_Entidade2_Detalhe::B_HistoricoClick() {
    // The pointer may be null while no history form exists; the click then does nothing.
    if (F_Historico_Entidade)
        F_Historico_Entidade->showModal();
}

}  // namespace registry
