/*
 * Wires the header of a receivable title and reacts as its editors are left. ligaCabecalho
 * attaches the handlers. A look-up button runs pesquisa, which writes the chosen code into the
 * title record and then calls the editor's own exit handler, so picked and typed codes go through
 * the same checks. The exit handlers read codes from the title, write back names and derived
 * amounts, and refuse bad input by throwing SilentAbort after a message. Some state is carried
 * between handlers: PesquisarConta marks an account number still to be resolved, the old bank and
 * account values detect changes, and the mora and multa read by DBEdit8Exit are applied by
 * DBEdit4Exit.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QGridLayout>
#include <QLabel>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "ui/Dialogs.h"

// The header's look-ups and exit checks, and the profit-or-loss index.

namespace receivables {

// Dereferences the controls directly, so they must exist first. That includes DBLookupComboBox3,
// which criaLucroPerda creates, so that method has to run before this one.
void TF_Titulo_Receber_Novo_Detalhe::ligaCabecalho() {
    DBEdit2->onExit = [this](QWidget&) { DBEdit2Exit(); };
    edtCedente->onExit = [this](QWidget&) { edtCedenteExit(); };
    DBEdit14->onExit = [this](QWidget&) { DBEdit14Exit(); };
    DBEdit16->onExit = [this](QWidget&) { DBEdit16Exit(); };
    DBEdit12->onExit = [this](QWidget&) { DBEdit12Exit(); };
    DBEdit8->onExit = [this](QWidget&) { DBEdit8Exit(); };
    DBEdit4->onExit = [this](QWidget&) { DBEdit4Exit(); };
    DBEdit15->onExit = [this](QWidget&) { DBEdit15Exit(); };
    DBEdit17->onChange = [this](QWidget&) { DBEdit17Change(); };
    DBEdit17->onExit = [this](QWidget&) { DBEdit17Exit(); };
    DBEdit13->onExit = [this](QWidget&) { DBEdit13Exit(); };
    DBDateEdit2->onExit = [this](QWidget&) { DBDateEdit2Exit(); };
    DBEdit7->onEnter = [this](QWidget&) { DBEdit7Enter(); };
    DBEdit7->onExit = [this](QWidget&) { DBEdit7Exit(); };
    // DBEdit18 shares the exit of DBEdit7, so leaving either one turns an empty DESCONTO into zero
    // and adjusts the discount date.
    DBEdit18->onExit = [this](QWidget&) { DBEdit7Exit(); };
    DBLookupComboBox3->onExit = [this](QWidget&) { DBLookupComboBox3Exit(); };
    // The %1 slot takes an optional extra column. It sits after the code, so the code stays in
    // column 2 whether or not the slot is filled, and the callers can pass 2 as the result column
    // in both cases.
    const QString clientes = QStringLiteral(
        "SELECT C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\"%1 "
        "FROM TALDA_FIN.CLIENTE C JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
        "WHERE UPPER(C.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY C.RAZAO_SOCIAL");
    const QString comCgc = clientes.arg(QStringLiteral(", C.CGC \"CGC\""));
    b_cliente->onClick = [this, comCgc](QWidget&) {
        pesquisa(b_cliente, DBEdit2, "CODIGO_CLIENTE", comCgc, 2, true);
    };
    btnCedente->onClick = [this, comCgc](QWidget&) {
        pesquisa(btnCedente, edtCedente, "CODIGO_CEDENTE", comCgc, 2, true);
    };
    // The issuer search uses the same client query with an empty string in the slot, so the CGC
    // column is left out.
    b_emitente->onClick = [this, clientes](QWidget&) {
        pesquisa(b_emitente, DBEdit14, "CODIGO_CLIENTE_EMITENTE", clientes.arg(QString()), 2, true);
    };
    b_representante->onClick = [this](QWidget&) {
        // Read on each click, so a changed setting takes effect at the next search. With the value
        // 1 the list is limited to agents linked to the title's client whose link has no
        // DATA_EXCLUSAO.
        const bool doCliente =
            frame::ConfigValue(QStringLiteral("FILTRA_AGENTE_TITULO_RECEBER")).toInt() == 1;
        pesquisa(b_representante, DBEdit16, "CODIGO_REPRESENTANTE",
                 QStringLiteral("SELECT R.RAZAO_SOCIAL \"Razão Social\", R.CODIGO_REPRESENTANTE "
                                "\"Código\" FROM TALDA_FIN.REPRESENTANTE R "
                                "WHERE UPPER(R.RAZAO_SOCIAL) LIKE :WordSearch%1 "
                                "ORDER BY R.RAZAO_SOCIAL")
                     .arg(doCliente ? QStringLiteral(
                                          " AND R.CODIGO_REPRESENTANTE IN (SELECT "
                                          "CR.CODIGO_REPRESENTANTE FROM "
                                          "TALDA_FIN.CLIENTE_REPRESENTANTE CR WHERE "
                                          "CR.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric) "
                                          "AND CR.DATA_EXCLUSAO IS NULL)")
                                    : QString()),
                 2, true, [this, doCliente](plat::Query& q) {
                     // The CODIGO_CLIENTE parameter exists in the SQL only when the filter was
                     // added, so it is bound under the same condition. The value is read when the
                     // search starts and so follows the client currently on the title.
                     if (doCliente)
                         q.paramByName(QStringLiteral("CODIGO_CLIENTE"))
                             .setValue(campo("CODIGO_CLIENTE").value());
                 });
    };
    // Shared by the company and local company searches. PERMISSAO_EMPRESA keeps out companies for
    // which it does not return 1.
    const QString empresas = QStringLiteral(
        "SELECT E.RAZAO_SOCIAL \"Empresa\", E.CODIGO_EMPRESA \"Código\" FROM TALDA_FIS.EMPRESA E "
        "WHERE UPPER(E.RAZAO_SOCIAL) LIKE :WordSearch AND "
        "TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) "
        "= 1 ORDER BY E.RAZAO_SOCIAL");
    b_empresa->onClick = [this, empresas](QWidget&) {
        pesquisa(b_empresa, DBEdit30, "CODIGO_EMPRESA", empresas, 2, true);
    };
    b_Local->onClick = [this, empresas](QWidget&) {
        pesquisa(b_Local, DBEdit11, "CODIGO_EMPRESA_LOCAL", empresas, 2, true);
    };
    // This query has no :WordSearch parameter, so the word search is passed as false. The two must
    // be changed together.
    B_Especie->onClick = [this](QWidget&) {
        pesquisa(B_Especie, DBEdit12, "CODIGO_ESPECIE",
                 QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" "
                                "FROM TALDA_FIN.ESPECIE_TITULO E ORDER BY E.DESCRICAO"),
                 2, false);
    };
    // Here the code is the first column and the description the second, so the result column is 1
    // where the neighbouring searches pass 2.
    b_Especie_Cobranca->onClick = [this](QWidget&) {
        pesquisa(b_Especie_Cobranca, DBEdit8, "ID_ESPECIE_COBRANCA",
                 QStringLiteral("SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO "
                                "\"Descrição\" FROM TALDA_FIN.ESPECIE_COBRANCA E "
                                "WHERE UPPER(E.DESCRICAO) LIKE :WordSearch ORDER BY E.DESCRICAO"),
                 1, true);
    };
    b_banco->onClick = [this](QWidget&) {
        pesquisa(b_banco, DBEdit27, "CODIGO_BANCO",
                 QStringLiteral("SELECT B.NOME \"Nome\", B.CODIGO_BANCO \"Código\" FROM "
                                "TALDA_FIN.BANCO B WHERE UPPER(B.NOME) LIKE :WordSearch "
                                "ORDER BY B.NOME"),
                 2, true);
    };
    b_indice->onClick = [this](QWidget&) {
        pesquisa(b_indice, DBEdit13, "CODIGO_INDICE",
                 QStringLiteral("SELECT I.DESCRICAO \"Descricao\", I.CODIGO_INDICE \"Código\" "
                                "FROM TALDA_FIN.INDICE I ORDER BY I.DESCRICAO"),
                 2, false);
    };
    b_empenho->onClick = [this](QWidget&) {
        // With the unified chart, an entry is offered only if an account with the same number
        // exists, has no child accounts, and belongs to the title's company or to a company that
        // has it as a branch. The extra condition brings in :CODIGO_EMPRESA, which is why the
        // binding below tests the same flag.
        const bool unificado = plano_contas_unificado == 1;
        pesquisa(
            b_empenho, DBEdit3, "CODIGO_EMPENHO",
            QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código\" "
                           "FROM TALDA_GER.EMPENHO E JOIN TALDA_GER.GRUPO_EMPENHO G "
                           "ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
                           "WHERE UPPER(E.DESCRICAO) LIKE :WordSearch AND G.TIPO IN ('R', 'I') "
                           "AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1%1 "
                           "ORDER BY E.CODIGO_EMPENHO")
                .arg(unificado
                         ? QStringLiteral(
                               " AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C "
                               "WHERE C.CONTA = E.CODIGO_EMPENHO "
                               "AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 "
                               "AND (C.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric) "
                               "OR EXISTS (SELECT 1 FROM TALDA_FIS.FILIAL F WHERE "
                               "F.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND F.CODIGO_EMPRESA_FILIAL "
                               "= CAST(:CODIGO_EMPRESA AS numeric))))")
                         : QString()),
            2, true, [this, unificado](plat::Query& q) {
                if (unificado)
                    q.paramByName(QStringLiteral("CODIGO_EMPRESA"))
                        .setValue(campo("CODIGO_EMPRESA").value());
            });
    };
    b_objeto_custo->onClick = [this](QWidget&) {
        // pesquisa makes this same test, but it is needed earlier here because
        // verifica_conta_contabil reads the title and runs before pesquisa is called.
        if (!b_objeto_custo->isEnabled() || !titulo().active())
            return;
        // With the unified chart an account apportioned to several cost
        // objects offers only those.
        bool daConta = false;
        plat::Value contaContabil;
        if (plano_contas_unificado == 1) {
            // Refreshes Q_ContaContabil for the entry now on the title. The result is read just
            // below, so this call has to come first.
            verifica_conta_contabil(campo("CODIGO_EMPENHO").asFloat());
            if (Q_ContaContabil->active() && !Q_ContaContabil->isEmpty() &&
                Q_ContaContabil->fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger() >
                    1) {
                // The account key is copied into a local value and captured by the binding lambda,
                // so the search does not depend on Q_ContaContabil staying on this row. A count of
                // 0 or 1 leaves the full list of active cost objects.
                daConta = true;
                contaContabil =
                    Q_ContaContabil->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value();
            }
        }
        pesquisa(
            b_objeto_custo, DBEdit15, "CODIGO_OBJETO_CUSTO",
            QStringLiteral("SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO "
                           "\"Código\" FROM TALDA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 "
                           "AND UPPER(O.DESCRICAO) LIKE :WordSearch%1")
                .arg(daConta ? QStringLiteral(
                                   " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO "
                                   "FROM TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE "
                                   "X.CODIGO_CONTA_CONTABIL = CAST(:CONTA AS numeric))")
                             : QString()),
            2, true, [daConta, contaContabil](plat::Query& q) {
                if (daConta)
                    q.paramByName(QStringLiteral("CONTA")).setValue(contaContabil);
            });
    };
    b_conta_corrente->onClick = [this](QWidget&) {
        // Asks for a title already in edit mode, where pesquisa would start the edit itself. This
        // handler does not use pesquisa because one choice fills three fields.
        if (!b_conta_corrente->isEnabled() || !titulo().editing())
            return;
        // Column 5 of the account search is the account's key, not its number. The number may
        // repeat within a bank, so the key is what identifies the choice.
        const plat::Value chave = pesquisaContaCorrente(5);
        if (chave.isNull())
            return;
        campo("SEQUENCIAL_CONTA_CORRENTE").setValue(chave);
        for (const char* c : {"NUMERO_CONTA", "NOME"}) {
            const plat::Value v = frame::LookupValue(
                QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QString::fromLatin1(c),
                QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), chave);
            // The account's NOME goes to the title field NOME_CONTA_CORRENTE, while NUMERO_CONTA
            // has the same name on both sides.
            campo(qstrcmp(c, "NOME") == 0 ? "NOME_CONTA_CORRENTE" : c).setValue(v);
        }
        // Cleared after the fields are written, so a change event raised while filling them does
        // not make DBEdit17Exit resolve an account that has already been chosen.
        PesquisarConta = false;
    };
    // F3 in an editor presses its look-up button.
    const std::pair<plat::DBEdit*, plat::SpeedButton*> pares[] = {
        {DBEdit2, b_cliente},        {edtCedente, btnCedente},      {DBEdit14, b_emitente},
        {DBEdit16, b_representante}, {DBEdit30, b_empresa},         {DBEdit11, b_Local},
        {DBEdit12, B_Especie},       {DBEdit8, b_Especie_Cobranca}, {DBEdit27, b_banco},
        {DBEdit13, b_indice},        {DBEdit17, b_conta_corrente}};
    for (const auto& [editor, botao] : pares) {
        // The button pointer is copied into the lambda through an init capture. The pair array is
        // local to this method, so a reference to its element would dangle once the method
        // returns.
        editor->onKeyDown = [b = botao](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->click();
        };
    }
}

// Runs the shared search form for one code field. resultado is the 1-based column of the query to
// return, and palavra must be true when the text contains :WordSearch. The optional parametros
// callback binds the remaining parameters before the form opens.
void TF_Titulo_Receber_Novo_Detalhe::pesquisa(plat::SpeedButton* botao, QWidget* editor,
                                              const char* nomeCampo, const QString& texto,
                                              int resultado, bool palavra,
                                              const std::function<void(plat::Query&)>& parametros) {
    if (!botao->isEnabled() || !titulo().active())
        return;
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    // The text must be set before parametros runs, because the callback looks up parameters by
    // names that come from this SQL.
    p->Query->sql().setText(texto);
    if (parametros)
        parametros(*p->Query);
    p->ResultField = resultado;
    p->WordSearch = palavra;
    const plat::Value v = p->Open();
    // A null result means nothing was chosen. Returning before edit() keeps a cancelled search
    // from putting the title into edit mode.
    if (v.isNull())
        return;
    if (!titulo().editing())
        titulo().edit();
    campo(nomeCampo).setValue(v);
    // The exit handler is called by hand so that a picked code gets its name and its checks at
    // once. The field has already been written, so a handler that refuses the code throws from
    // here with the code still in the title and the focus on the editor.
    editor->setFocus();
    if (auto* c = dynamic_cast<plat::Control*>(editor); c && c->onExit)
        c->onExit(*editor);
}

// Does not return: it shows the message, puts the focus back on the editor and throws SilentAbort.
// Callers rely on this and carry on after the call as if the check had passed, so a version that
// returned would let refused values through.
void TF_Titulo_Receber_Novo_Detalhe::recusa(QWidget* editor, const QString& texto,
                                            plat::MsgType tipo) {
    plat::messageDlg(texto, tipo, plat::Btn::Ok);
    editor->setFocus();
    throw plat::SilentAbort();
}

// Common exit check for client, assignor, issuer and agent: writes the party's name from its code
// and refuses it when its entity is not active. With sempre true, an empty code is left alone and
// a code without a name still goes on to the entity check. With sempre false, a code without a
// name just clears the name field and is accepted.
void TF_Titulo_Receber_Novo_Detalhe::saiParte(QWidget* editor, const char* codigo,
                                              const char* tabela, const char* chave,
                                              const char* nome, const char* papel, bool sempre) {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    const plat::Field& f = campo(codigo);
    if (sempre && !detalhe_interno::preenchido(f))
        return;
    const QString tabelaQ = QString::fromLatin1(tabela);
    const QString chaveQ = QString::fromLatin1(chave);
    const plat::Value razao =
        frame::LookupValue(tabelaQ, QStringLiteral("RAZAO_SOCIAL"), chaveQ, QString(), f.value());
    campo(nome).setValue(razao);
    // For the optional parties, no name found ends the check here. For the others, a missing party
    // falls through and is refused below, because its entity is null as well.
    if (!sempre && razao.isNull())
        return;
    const plat::Value entidade =
        frame::LookupValue(tabelaQ, QStringLiteral("ID_ENTIDADE"), chaveQ, QString(), f.value());
    // A null entity is tested first, so EntidadeAtiva is not asked about a converted null. Both
    // cases give the same message.
    if (entidade.isNull() || frame::EntidadeAtiva(entidade.toInt()) != 1) {
        recusa(editor,
               QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. Verificar o "
                              "Cadastro de Entidades! ")
                   .arg(QString::fromUtf8(papel)),
               plat::MsgType::Error);
    }
}

// Validates the client, shows its CGC and, when there is no assignor yet, makes the client its own
// assignor.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit() {
    if (DBEdit2->text().trimmed().isEmpty())
        return;
    saiParte(DBEdit2, "CODIGO_CLIENTE", "TALDA_FIN.CLIENTE", "CODIGO_CLIENTE",
             "RAZAO_SOCIAL_CLIENTE", "Cliente", true);
    // saiParte returns quietly when the title is not being edited, so the state is tested again
    // before fields are written.
    if (!titulo().editing())
        return;
    Label32->setCaption(frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"),
                                           QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"),
                                           QString(), campo("CODIGO_CLIENTE").value())
                            .toString());
    const plat::Field& cedente = campo("CODIGO_CEDENTE");
    // A code of 0 counts as no assignor, like an empty field. For example, client 15 with assignor
    // 0 becomes assignor 15, while assignor 20 is kept.
    if (!detalhe_interno::preenchido(cedente) || cedente.asFloat() == 0) {
        campo("CODIGO_CEDENTE").setValue(campo("CODIGO_CLIENTE").value());
        // The value was set by code and not typed, so the exit is called here to fill the
        // assignor's name and check its entity.
        edtCedenteExit();
    }
}

void TF_Titulo_Receber_Novo_Detalhe::edtCedenteExit() {
    if (!detalhe_interno::preenchido(campo("CODIGO_CEDENTE")))
        return;
    saiParte(edtCedente, "CODIGO_CEDENTE", "TALDA_FIN.CLIENTE", "CODIGO_CLIENTE",
             "RAZAO_SOCIAL_CEDENTE", "Cedente", true);
}

// The issuer is optional: passing false lets an empty or unknown code clear the name without a
// message.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit14Exit() {
    saiParte(DBEdit14, "CODIGO_CLIENTE_EMITENTE", "TALDA_FIN.CLIENTE", "CODIGO_CLIENTE", "EMITENTE",
             "Emitente", false);
}

// Same optional handling as the issuer, but against the agents' own table.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit16Exit() {
    saiParte(DBEdit16, "CODIGO_REPRESENTANTE", "TALDA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
             "RAZAO_SOCIAL_REPRESENTANTE", "Agente", false);
}

// Refreshes the description only. An unknown code is not refused here.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit12Exit() {
    if (!titulo().editing())
        return;
    campo("DESCRICAO_ESPECIE_TITULO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_ESPECIE"),
                                     QString(), campo("CODIGO_ESPECIE").value()));
}

// Fills the cost object's description and refuses one that is missing or not active. Both cases
// share one message.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit() {
    if (!titulo().editing() || DBEdit15->text().trimmed().isEmpty())
        return;
    auto q = detalhe_interno::abreCom(
        QStringLiteral("SELECT DESCRICAO, ATIVO FROM TALDA_GER.OBJETO_CUSTO "
                       "WHERE CODIGO_OBJETO_CUSTO = :CODIGO"),
        [this](plat::Query& c) {
            c.paramByName(QStringLiteral("CODIGO")).setValue(campo("CODIGO_OBJETO_CUSTO").value());
        });
    // Written before the check, so a refused inactive object still shows its description next to
    // the code the user has to correct.
    campo("DESCRICAO_OBJETO_CUSTO")
        .setValue(q->isEmpty() ? plat::Value()
                               : q->fieldByName(QStringLiteral("DESCRICAO")).value());
    if (q->isEmpty() || q->fieldByName(QStringLiteral("ATIVO")).asInteger() != 1)
        recusa(DBEdit15, QStringLiteral("Objeto de Custo Desativado!!"), plat::MsgType::Warning);
}

// Checks the budget entry in one of two ways. With a unified chart the code is treated as an
// account number and validated against the chart of accounts; otherwise it is validated against
// the entry table itself. Either way it must be active and enabled for the financial module.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing() || DBEdit3->text().trimmed().isEmpty())
        return;
    const plat::Value codigo = campo("CODIGO_EMPENHO").value();
    campo("DESCRICAO_EMPENHO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_GER.EMPENHO"),
                                     QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPENHO"),
                                     QString(), codigo));
    // Refreshes Q_ContaContabil for the new code, in this mode only. The validation below uses its
    // own query and applies to any non-zero mode.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(codigo.toDouble());
    if (plano_contas_unificado != 0) {
        // The account may belong to the title's company or to a company that has it as a branch.
        // The LEFT JOIN with NVL(..., 1) makes an account without a matching entry count as
        // enabled for the financial module.
        auto q = detalhe_interno::abreCom(
            QStringLiteral(
                "SELECT PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) POSSUI_FILHOS, "
                "C.ATIVA ATIVO, NVL(E.TIPO_EMPENHO_FINANCEIRO, 1) TIPO_EMPENHO_FINANCEIRO "
                "FROM TALDA_FIS.CONTA_CONTABIL C "
                "LEFT JOIN TALDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA "
                "WHERE C.CONTA = :CODIGO AND (C.CODIGO_EMPRESA = :EMPRESA OR EXISTS (SELECT 1 "
                "FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
                "AND F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) LIMIT 1"),
            [&](plat::Query& c) {
                c.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
                c.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
            });
        // An account with children is refused first, so the user is told to pick a lower level
        // even when the account is also inactive. The isEmpty test is needed because a missing
        // account is handled only by the next check.
        if (!q->isEmpty() && q->fieldByName(QStringLiteral("POSSUI_FILHOS")).asInteger() != 0)
            recusa(DBEdit3,
                   QStringLiteral("Não pode haver lançamentos para conta ") + codigo.toString() +
                       QStringLiteral(" porque ela não é do Ultimo Nível"),
                   plat::MsgType::Warning);
        if (q->isEmpty() || q->fieldByName(QStringLiteral("ATIVO")).asInteger() != 1)
            recusa(DBEdit3, QStringLiteral("Conta Contábil Desativada!!"), plat::MsgType::Warning);
        // Reading the row without an isEmpty test works here because recusa has already thrown for
        // an empty result.
        if (q->fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).asInteger() == 0)
            recusa(DBEdit3, QStringLiteral("Conta Contábil não ativada para Financeiro!!"),
                   plat::MsgType::Warning);
        // The chart has already approved the code, so the ATIVO test on the entry itself is
        // skipped.
        return;
    }
    auto q = detalhe_interno::abreCom(
        QStringLiteral("SELECT ATIVO, TIPO_EMPENHO_FINANCEIRO FROM TALDA_GER.EMPENHO "
                       "WHERE CODIGO_EMPENHO = :CODIGO"),
        [&](plat::Query& c) { c.paramByName(QStringLiteral("CODIGO")).setValue(codigo); });
    if (q->isEmpty() || q->fieldByName(QStringLiteral("ATIVO")).asInteger() != 1)
        recusa(DBEdit3, QStringLiteral("Empenho Desativado!!"), plat::MsgType::Warning);
    if (q->fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).asInteger() == 0)
        recusa(DBEdit3, QStringLiteral("Empenho não ativado para Financeiro!!"),
               plat::MsgType::Warning);
}

// Remembers the bank on entering the editor, so DBEdit27Exit can tell a real change from merely
// passing through. With no title open the remembered value is 0.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter() {
    OldCodBanco = titulo().active() ? campo("CODIGO_BANCO").asFloat() : 0;
}

// Fills the bank's name and, when configured, proposes the bank's default account.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit() {
    plat::Query& t = titulo();
    if (!t.active())
        return;
    NewCodBanco = campo("CODIGO_BANCO").asFloat();
    if (!t.editing() || !detalhe_interno::preenchido(campo("CODIGO_BANCO")))
        return;
    campo("NOME_BANCO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                     QStringLiteral("CODIGO_BANCO"), QString(),
                                     campo("CODIGO_BANCO").value()));
    // The proposal is made only for a changed bank. Otherwise, walking through the field would
    // replace an account the user had chosen.
    if (frame::ConfigValue(QStringLiteral("CONTA_CORRENTE_TITULO_RECEBER")).toInt() != 1 ||
        NewCodBanco == OldCodBanco)
        return;
    // Takes the account linked to the bank record. The company condition counts only when :LOCAL
    // is 1; with another value, CAST(:LOCAL) <> 1 is true and the account is accepted whatever its
    // company.
    auto q = detalhe_interno::abreCom(
        QStringLiteral(
            "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA FROM TALDA_FIN.BANCO B "
            "JOIN TALDA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = "
            "B.SEQUENCIAL_CONTA_CORRENTE WHERE B.CODIGO_BANCO = :BANCO "
            "AND (CAST(:LOCAL AS integer) <> 1 OR C.CODIGO_EMPRESA = :EMPRESA OR EXISTS (SELECT 1 "
            "FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
            "AND F.CODIGO_EMPRESA_FILIAL = :EMPRESA))"),
        [&](plat::Query& c) {
            c.paramByName(QStringLiteral("BANCO")).setValue(campo("CODIGO_BANCO").value());
            c.paramByName(QStringLiteral("LOCAL")).setAsInteger(nUtilizaEmpresaLocal);
            c.paramByName(QStringLiteral("EMPRESA")).setValue(campo("CODIGO_EMPRESA").value());
        });
    // With no usable default the fields are left untouched, so an account already on the title
    // stays.
    if (q->isEmpty() ||
        !detalhe_interno::preenchido(q->fieldByName(QStringLiteral("NUMERO_CONTA"))))
        return;
    campo("SEQUENCIAL_CONTA_CORRENTE")
        .setValue(q->fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).value());
    campo("NUMERO_CONTA").setValue(q->fieldByName(QStringLiteral("NUMERO_CONTA")).value());
}

// Clears the key, number and name together, because they describe one account and must not be left
// pointing at different ones.
void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        campo(c).clear();
}

// The accounts of the title's bank (of the local company or a company having
// it as branch, when local companies are used); the title's values are bound.
plat::Value TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    // Uses the same shared form as pesquisa but leaves the writing to the caller, since both
    // callers update several fields. Returns null when nothing is chosen. colunaRetorno is
    // 1-based, so 5 gives the account key.
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    p->Query->sql().setText(QStringLiteral(
        "SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", "
        "A.CODIGO_AGENCIA \"Agência\", C.SEQUENCIAL_CONTA_CORRENTE \"ID\" "
        "FROM TALDA_FIN.CONTA_CORRENTE C JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
        "LEFT JOIN TALDA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "WHERE C.CODIGO_BANCO = CAST(:BANCO AS numeric) AND UPPER(C.NOME) LIKE :WordSearch "
        "AND (CAST(:LOCAL AS integer) <> 1 OR C.CODIGO_EMPRESA = CAST(:EMPRESA_LOCAL AS numeric) "
        "OR EXISTS (SELECT 1 FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "AND F.CODIGO_EMPRESA_FILIAL = CAST(:EMPRESA_LOCAL AS numeric))) ORDER BY C.NOME"));
    // The bank is taken from the title at this moment, so a search made with no bank finds
    // nothing: in SQL an equality with null is not true.
    p->Query->paramByName(QStringLiteral("BANCO")).setValue(campo("CODIGO_BANCO").value());
    p->Query->paramByName(QStringLiteral("LOCAL")).setAsInteger(nUtilizaEmpresaLocal);
    p->Query->paramByName(QStringLiteral("EMPRESA_LOCAL"))
        .setValue(campo("CODIGO_EMPRESA_LOCAL").value());
    p->ResultField = colunaRetorno;
    p->WordSearch = true;
    return p->Open();
}

// Only notes that the number needs resolving; the query waits for DBEdit17Exit, so it does not run
// on each keystroke. Changes outside edit mode, such as showing another title, are ignored.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change() {
    if (titulo().active() && titulo().editing())
        PesquisarConta = true;
}

// Turns the typed account number into an account key. No match empties key and name but keeps the
// number, one match fills them, and two or more open the search.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit() {
    if (!PesquisarConta || !titulo().editing())
        return;
    // Lowered before the work starts, so leaving the field again without a new change does not
    // repeat the query or the message.
    PesquisarConta = false;
    try {
        const QString numero = campo("NUMERO_CONTA").asString().trimmed();
        if (numero.isEmpty()) {
            campo("SEQUENCIAL_CONTA_CORRENTE").clear();
            campo("NOME_CONTA_CORRENTE").clear();
            return;
        }
        // The accounts of the title's bank with the number typed.
        const QString filtro = QStringLiteral(
            "FROM TALDA_FIN.CONTA_CORRENTE C WHERE C.CODIGO_BANCO = CAST(:BANCO AS numeric) "
            "AND C.NUMERO_CONTA = :NUMERO AND (CAST(:LOCAL AS integer) <> 1 "
            "OR C.CODIGO_EMPRESA = CAST(:EMPRESA_LOCAL AS numeric) OR EXISTS (SELECT 1 FROM "
            "TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
            "AND F.CODIGO_EMPRESA_FILIAL = CAST(:EMPRESA_LOCAL AS numeric)))");
        // One binder serves both the count and the fetch, which share the same filter text.
        // Changing the filter's parameters means changing this lambda too.
        auto liga = [&](plat::Query& c) {
            c.paramByName(QStringLiteral("BANCO")).setValue(campo("CODIGO_BANCO").value());
            c.paramByName(QStringLiteral("NUMERO")).setAsString(numero);
            c.paramByName(QStringLiteral("LOCAL")).setAsInteger(nUtilizaEmpresaLocal);
            c.paramByName(QStringLiteral("EMPRESA_LOCAL"))
                .setValue(campo("CODIGO_EMPRESA_LOCAL").value());
        };
        auto conta =
            detalhe_interno::abreCom(QStringLiteral("SELECT COUNT(*) QTDE ") + filtro, liga);
        // Counts 0 and 1 both come here. With 0 the second query is empty and null is written to
        // key and name, so a key left from an earlier number cannot survive.
        if (conta->fieldByName(QStringLiteral("QTDE")).asInteger() < 2) {
            auto q = detalhe_interno::abreCom(
                QStringLiteral("SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME ") + filtro, liga);
            campo("SEQUENCIAL_CONTA_CORRENTE")
                .setValue(
                    q->isEmpty()
                        ? plat::Value()
                        : q->fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).value());
            campo("NOME_CONTA_CORRENTE")
                .setValue(q->isEmpty() ? plat::Value()
                                       : q->fieldByName(QStringLiteral("NOME")).value());
            return;
        }
        plat::messageDlg(
            QStringLiteral("Existem várias contas correntes com o número informado..\r "
                           "Informe a conta corrente desejada na pesquisa a seguir!"),
            plat::MsgType::Warning, plat::Btn::Ok);
        // The list shows the accounts of the title's bank, not just those with the typed number.
        // Closing it without a choice gives null, and the ambiguous number is then cleared too.
        const plat::Value chave = pesquisaContaCorrente(5);
        campo("SEQUENCIAL_CONTA_CORRENTE").setValue(chave);
        if (chave.isNull()) {
            campo("NUMERO_CONTA").clear();
            campo("NOME_CONTA_CORRENTE").clear();
        } else {
            campo("NOME_CONTA_CORRENTE")
                .setValue(frame::LookupValue(
                    QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QStringLiteral("NOME"),
                    QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(), chave));
        }
    } catch (const plat::SilentAbort&) {
        // Rethrown ahead of the general handler, so a deliberate abort reaches the caller and is
        // not treated as a failed query.
        throw;
    } catch (const std::exception&) {
        // A failure in the queries is not reported; the account is emptied so that the title does
        // not keep a number whose key was not resolved.
        LimpaContaCorrente();
    }
}

// Checks the bank and account pair as a whole and, for a correspondent bank, swaps the title over
// to the correspondent's account. It compares with the pair accepted last time, so an unchanged
// pair is not queried again. A title with DATA_BAIXA filled skips the checks but still refreshes
// the remembered pair.
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    plat::Query& t = titulo();
    new_banco = campo("CODIGO_BANCO").asFloat();
    new_conta = campo("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    if (campo("DATA_BAIXA").isNull()) {
        const bool mudou = old_banco != new_banco || old_conta != new_conta;
        auto recusaConta = [&](const QString& texto, plat::MsgType tipo) {
            // The typed number is kept while the key is dropped. Raising the flag makes
            // DBEdit17Exit look the number up again even if the user leaves it unchanged.
            PesquisarConta = true;
            campo("SEQUENCIAL_CONTA_CORRENTE").clear();
            campo("NOME_CONTA_CORRENTE").clear();
            plat::messageDlg(texto, tipo, plat::Btn::Ok);
            // The focus is moved only when the editor can take it. The exception that follows also
            // skips the end of the method, so the remembered pair stays as it was before the
            // refused attempt.
            if (DBEdit17->isVisible() && DBEdit17->isEnabled())
                DBEdit17->setFocus();
            throw plat::SilentAbort();
        };
        if (!!detalhe_interno::preenchido(campo("NUMERO_CONTA")) && mudou) {
            // Searches by key and bank together, so an account of a different bank gives no row.
            // CORRESPONDENTE is the bank's flag, while the column aliased BANCO_CORRESPONDENTE is
            // the bank code of the linked account; the LEFT JOIN keeps accounts that have no link.
            auto q = detalhe_interno::abreCom(
                QStringLiteral(
                    "SELECT /*PRG #4049*/ C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, "
                    "B.BANCO_CORRESPONDENTE CORRESPONDENTE, C.SEQ_CONTA_CORRESPONDENTE, "
                    "CR.NUMERO_CONTA NRO_CORRESPONDENTE, CR.CODIGO_BANCO BANCO_CORRESPONDENTE, "
                    "C.CODIGO_EMPRESA FROM TALDA_FIN.CONTA_CORRENTE C "
                    "JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
                    "LEFT JOIN TALDA_FIN.CONTA_CORRENTE CR "
                    "ON CR.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE "
                    "WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND C.CODIGO_BANCO = :BANCO"),
                [&](plat::Query& c) {
                    c.paramByName(QStringLiteral("CONTA"))
                        .setValue(campo("SEQUENCIAL_CONTA_CORRENTE").value());
                    c.paramByName(QStringLiteral("BANCO")).setValue(campo("CODIGO_BANCO").value());
                });
            if (q->isEmpty())
                recusaConta(
                    QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"),
                    plat::MsgType::Error);
            auto f = [&](const char* c) -> plat::Field& {
                return q->fieldByName(QString::fromLatin1(c));
            };
            if (nUtilizaEmpresaLocal == 1 &&
                f("CODIGO_EMPRESA").asFloat() != campo("CODIGO_EMPRESA_LOCAL").asFloat())
                recusaConta(QStringLiteral("A Conta Corrente informada pertence a outra empresa. "
                                           "Por favor verifique!"),
                            plat::MsgType::Error);
            // From here on the account is accepted. recusaConta throws, so the row is known to
            // exist.
            campo("NOME_CONTA_CORRENTE").setValue(f("NOME").value());
            // Both the bank's flag and a linked account are needed for the swap. Without them, old
            // correspondent links are removed so they do not outlive the account they came from.
            if (f("CORRESPONDENTE").asInteger() != 1 || f("SEQ_CONTA_CORRESPONDENTE").isNull()) {
                campo("SEQ_CONTA_CORRESPONDENTE").clear();
                campo("BANCO_CORRESPONDENTE").clear();
            } else {
                // The title moves to the correspondent's account; the one typed
                // becomes the correspondent data.
                const plat::Value digitada = f("SEQUENCIAL_CONTA_CORRENTE").value();
                // Read before CODIGO_BANCO is overwritten below, since the title is the source of
                // the typed bank. For example, typing account key 10 of bank 1, linked to key 20
                // of bank 2, leaves the title with 20 and 2, and the correspondent fields with 10
                // and 1.
                const plat::Value bancoDigitado = campo("CODIGO_BANCO").value();
                const plat::Value numeroDigitado = f("NUMERO_CONTA").value();
                const plat::Value nomeDigitado = f("NOME").value();
                campo("SEQUENCIAL_CONTA_CORRENTE").setValue(f("SEQ_CONTA_CORRESPONDENTE").value());
                campo("CODIGO_BANCO").setValue(f("BANCO_CORRESPONDENTE").value());
                campo("NUMERO_CONTA").setValue(f("NRO_CORRESPONDENTE").value());
                campo("NOME_CONTA_CORRENTE")
                    .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.CONTA_CORRENTE"),
                                                 QStringLiteral("NOME"),
                                                 QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
                                                 QString(), f("SEQ_CONTA_CORRESPONDENTE").value()));
                // After the swap this title field holds the typed account, while the query column
                // of the same name holds the linked one. The two point in opposite directions.
                campo("SEQ_CONTA_CORRESPONDENTE").setValue(digitada);
                campo("BANCO_CORRESPONDENTE").setValue(bancoDigitado);
                campo("NUMERO_CONTA_CORRES").setValue(numeroDigitado);
                campo("NOME_BANCO_CORRESPONDENTE")
                    .setValue(frame::LookupValue(
                        QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                        QStringLiteral("CODIGO_BANCO"), QString(), bancoDigitado));
                campo("NOME_CONTA_CORRES").setValue(nomeDigitado);
            }
        } else if (old_conta != new_conta &&
                   !!detalhe_interno::preenchido(campo("BANCO_CORRESPONDENTE"))) {
            const plat::Value ativa = frame::LookupValue(
                QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QStringLiteral("ATIVA"),
                QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QString(),
                campo("SEQUENCIAL_CONTA_CORRENTE").value());
            if (ativa.toString() != QLatin1String("S"))
                recusaConta(QStringLiteral("Número da conta inválido! Verifique!"),
                            plat::MsgType::Warning);
        }
        // With no account number, the key, the name and the correspondent data are all cleared, so
        // nothing is saved for an account the title no longer shows.
        if (!detalhe_interno::preenchido(campo("NUMERO_CONTA"))) {
            for (const char* c :
                 {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                  "NUMERO_CONTA_CORRES"})
                campo(c).clear();
        }
    }
    (void)t;
    // Read again from the title, not copied from new_banco and new_conta, because the swap may
    // have changed both. In the example above the pair kept is bank 2 and account 20, so the next
    // call sees no change and does not swap again.
    old_banco = campo("CODIGO_BANCO").asFloat();
    old_conta = campo("SEQUENCIAL_CONTA_CORRENTE").asFloat();
}

// Asks the database for today's value of the index. An empty or null result becomes 1, so callers
// that multiply by it leave the amount unchanged.
double TF_Titulo_Receber_Novo_Detalhe::CotacaoIndice(const plat::Value& indice) {
    auto q = detalhe_interno::abreCom(
        QStringLiteral("SELECT TALDA_FIN.VALOR_INDICE(CAST(:INDICE AS numeric), "
                       "CAST(TRUNC(SYSDATE()) AS timestamp)) VALOR"),
        [&](plat::Query& c) { c.paramByName(QStringLiteral("INDICE")).setValue(indice); });
    return q->isEmpty() || q->field(0).isNull() ? 1.0 : q->field(0).asFloat();
}

// Returns the currency sign as text, ready for a caption.
QString TF_Titulo_Receber_Novo_Detalhe::CifraIndice(const plat::Value& indice) {
    return frame::LookupValue(QStringLiteral("TALDA_FIN.INDICE"), QStringLiteral("CIFRA"),
                              QStringLiteral("CODIGO_INDICE"), QString(), indice)
        .toString();
}

// Applies the billing type to the title: its description, the bank and the late-payment rates.
// Titles whose ORIGEM is not "D" just get their editors opened. For "D" titles, a type "CO"
// imposes its bank and rates, and other types reset the rates to 0.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    const plat::Value especie = campo("ID_ESPECIE_COBRANCA").value();
    campo("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(DBEdit8->text().trimmed().isEmpty()
                      ? plat::Value(QStringLiteral("< Todos >"))
                      : frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"),
                                           QStringLiteral("DESCRICAO"),
                                           QStringLiteral("ID_ESPECIE_COBRANCA"), QString(),
                                           especie));
    // Opens or closes the two editors that DBEdit4Exit locks when a rate fills them in.
    auto editaveis = [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit5, DBEdit6}) {
            habilita(w, on);
            escreve(w, on);
        }
    };
    if (campo("ORIGEM").asString() != QLatin1String("D")) {
        habilita(DBEdit27, true);
        escreve(DBEdit27, true);
        habilita(b_banco, true);
        editaveis(true);
    } else {
        // An empty billing type matches no row, because an equality with null is not true in SQL.
        // It is therefore handled like a type other than "CO".
        auto q = detalhe_interno::abreCom(
            QStringLiteral("SELECT TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA "
                           "FROM TALDA_FIN.ESPECIE_COBRANCA "
                           "WHERE ID_ESPECIE_COBRANCA = :ESPECIE"),
            [&](plat::Query& c) { c.paramByName(QStringLiteral("ESPECIE")).setValue(especie); });
        // Must come before DBEdit27Exit is called below, because that call may propose the new
        // bank's account and clearing afterwards would erase it.
        LimpaContaCorrente();
        const bool cobranca = !q->isEmpty() && q->fieldByName(QStringLiteral("TIPO")).asString() ==
                                                   QLatin1String("CO");
        if (!cobranca) {
            habilita(DBEdit27, true);
            escreve(DBEdit27, true);
            habilita(b_banco, true);
            mora = 0;
            multa = 0;
            editaveis(true);
        } else {
            campo("CODIGO_BANCO").setValue(q->fieldByName(QStringLiteral("CODIGO_BANCO")).value());
            // The bank was set by code, so its exit is called to fill the name and perhaps the
            // account. The enter handler then records this bank as the old one, so a later exit
            // does not take it for a change.
            DBEdit27Exit();
            DBEdit27Enter();
            habilita(DBEdit27, false);
            escreve(DBEdit27, false);
            habilita(b_banco, false);
            // Only stored here; the amounts on the title follow when DBEdit4Exit runs. DBEdit5 and
            // DBEdit6 are left as they are in this branch for the same reason.
            mora = q->fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).asFloat();
            multa = q->fieldByName(QStringLiteral("MULTA")).asFloat();
        }
    }
    PageControl1Change();
}

// Recalculates what depends on the title's value. Converted amounts are set only while inserting,
// the currency panels for each edited title, and mora and multa only for ORIGEM "D" with the rates
// left by DBEdit8Exit.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    const plat::Value indice = campo("CODIGO_INDICE").value();
    const double valor = campo("VALOR").asFloat();
    auto dinheiro = [](double v) { return plat::Value(plat::Currency::fromDouble(v).rounded(2)); };
    if (t.state() == plat::DataSet::State::Insert) {
        // Opened before the fields below are written, because it binds the title's values as they
        // stand now. VALOR_CAMBIO and COTACAO_HOJE are read from it at the end of this block.
        abreCotacao();
        const double cotacao = CotacaoIndice(indice);
        // With 100 in an index quoted at 5.25, VALOR_ABERTO becomes 525.00 and
        // VALOR_TOTAL_CONVERTIDO keeps 100. With index 1 these two fields are not touched.
        if (indice.toInt() != 1) {
            campo("VALOR_ABERTO").setValue(dinheiro(valor * cotacao));
            campo("VALOR_TOTAL_CONVERTIDO").setValue(campo("VALOR").value());
        }
        campo("VALOR_CONVERTIDO").setValue(dinheiro(valor * cotacao));
        campo("VALOR_ATUALIZADO").setValue(dinheiro(valor * cotacao));
        for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
            campo(c).setValue(Q_Cotacao->fieldByName(QString::fromLatin1(c)).value());
    }
    const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
    // An empty index counts as not foreign, so the foreign currency panels are not set up for a
    // title with no index.
    const bool estrangeira = !indice.isNull() && indice.toInt() != nacional.toInt();
    ConfiguraPaineisMoeda(estrangeira);
    if (estrangeira)
        lbMoedaEstrangeira->setCaption(CifraIndice(indice));
    if (campo("ORIGEM").asString() != QLatin1String("D"))
        return;
    // A setting that cannot be read comes back as an empty string, which selects the calculation
    // used for values other than METODO_C.
    auto metodo = [](const char* coluna) {
        try {
            return frame::ConfigValue(QString::fromLatin1(coluna)).toString().trimmed().toUpper();
        } catch (const std::exception&) {
            return QString();
        }
    };
    auto taxa = [](double v) { return plat::Value(plat::Currency::fromDouble(v)); };
    if (mora != 0) {
        // With a value of 1000 and mora of 0.2, METODO_C writes 0.2, the rate itself. Other
        // methods write 1000 * 0.2 / 100 = 2, an amount per day. The editor is locked since the
        // value comes from the billing type.
        campo("MORA_DIARIA")
            .setValue(metodo("CALCULO_MORA") == QLatin1String("METODO_C")
                          ? taxa(mora)
                          : taxa(valor * mora / 100));
        habilita(DBEdit6, false);
        escreve(DBEdit6, false);
    } else {
        habilita(DBEdit6, true);
        escreve(DBEdit6, true);
    }
    if (multa != 0) {
        // For the fine, METODO_C selects the amount: with 1000 and multa of 2 it writes 20, and
        // other methods write 2. A multa of 0 leaves the editor open for typing.
        campo("MULTA").setValue(metodo("CALCULO_MULTA") == QLatin1String("METODO_C")
                                    ? taxa(valor * multa / 100)
                                    : taxa(multa));
        habilita(DBEdit5, false);
        escreve(DBEdit5, false);
    } else {
        habilita(DBEdit5, true);
        escreve(DBEdit5, true);
    }
}

// Reopens Q_Cotacao with the title's current values. It needs an active title, because its
// parameters come from there.
void TF_Titulo_Receber_Novo_Detalhe::abreCotacao() {
    plat::Query& q = *Q_Cotacao;
    // Closed first so that open() runs the query again with the new parameters.
    q.close();
    auto param = [&](const char* nome, const plat::Value& v, plat::FieldType tipo) {
        plat::Param& p = q.paramByName(QString::fromLatin1(nome));
        // The type is given explicitly so the parameter has one even when the title's field is
        // null.
        p.setDataType(tipo);
        p.setValue(v);
    };
    using plat::FieldType;
    // The parameter named HOJE receives the issue date, so what the query treats as today is the
    // day the title was issued.
    param("HOJE", campo("DATA_EMISSAO").value(), FieldType::DateTime);
    param("ORIGEM", campo("ORIGEM").value(), FieldType::String);
    param("VALOR", campo("VALOR").value(), FieldType::Float);
    param("CODIGO_INDICE", campo("CODIGO_INDICE").value(), FieldType::Float);
    param("SEQUENCIAL_TITULO_RECEBER", campo("CHAVE").value(), FieldType::Float);
    param("VALOR_TOTAL", campo("VALOR_TOTAL_CONVERTIDO").value(), FieldType::Float);
    // The summary may be closed or empty, for instance on a title being created. Its two net
    // values are then passed as null.
    const bool resumo = Q_Resumo->active() && !Q_Resumo->isEmpty();
    for (const char* c : {"VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2"})
        param(c, resumo ? Q_Resumo->fieldByName(QString::fromLatin1(c)).value() : plat::Value(),
              FieldType::Float);
    q.open();
}

// Refreshes the local company's name from its code, without checking that the company exists.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit11Exit() {
    if (!titulo().active() || !titulo().editing())
        return;
    campo("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
            QStringLiteral("CODIGO_EMPRESA"), QString(), campo("CODIGO_EMPRESA_LOCAL").value()));
}

// Refreshes the company's name when editing, then reloads its parameters and shows the cost object
// controls if the company requires one.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit() {
    if (!titulo().active())
        return;
    const plat::Value empresa = campo("CODIGO_EMPRESA").value();
    if (titulo().editing())
        campo("RAZAO_SOCIAL_EMPRESA")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                         QStringLiteral("RAZAO_SOCIAL"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    // The company's parameters are read again whatever the mode: the save
    // checks the mandatory cost object against them.
    Q_Parametro->close();
    plat::Param& p = Q_Parametro->paramByName(QStringLiteral("CODIGO_EMPRESA"));
    p.setDataType(plat::FieldType::Float);
    p.setValue(empresa);
    Q_Parametro->open();
    // No parameter row counts as not mandatory. In that case the visibility of the controls stays
    // as it was.
    const bool obrigatorio =
        !Q_Parametro->isEmpty() &&
        Q_Parametro->fieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO")).asInteger() == 1;
    if (obrigatorio) {
        for (QWidget* w : std::initializer_list<QWidget*>{LabelObjetoCusto, DBEdit15,
                                                          b_objeto_custo, DBTextObjetoCusto})
            w->setVisible(true);
    }
}

// Adapts the screen to the title's currency. Labels and number formats are set for a title that is
// merely being viewed too; the fields are written only in edit mode.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit() {
    plat::Query& t = titulo();
    if (!t.active())
        return;
    const plat::Value indice = campo("CODIGO_INDICE").value();
    const plat::Value nacional = frame::ConfigValue(QStringLiteral("MOEDA_NACIONAL"));
    // An empty index counts as not national here, so the currency texts show, while estrangeira
    // below excludes it because there is no quote to fetch.
    const bool naoNacional = indice.isNull() || indice.toInt() != nacional.toInt();
    DBTextMoeda1->setVisible(naoNacional);
    DBTextMoeda2->setVisible(naoNacional);
    if (t.editing()) {
        campo("DESCRICAO_INDICE")
            .setValue(indice.isNull()
                          ? plat::Value()
                          : frame::LookupValue(QStringLiteral("TALDA_FIN.INDICE"),
                                               QStringLiteral("DESCRICAO"),
                                               QStringLiteral("CODIGO_INDICE"), QString(), indice));
        const bool estrangeira = !indice.isNull() && naoNacional;
        if (estrangeira) {
            // The database builds the whole text: a quote of 5.25 becomes the current date
            // followed by " - R$ 5,25000". The REPLACE turns the decimal point into a comma.
            auto q = detalhe_interno::abreCom(
                QStringLiteral(
                    "SELECT TO_CHAR(TRUNC(SYSDATE()), 'DD/MM/YYYY') || ' - R$ ' || "
                    "REPLACE(TO_CHAR(TALDA_FIN.VALOR_INDICE(CAST(:INDICE AS numeric), "
                    "CAST(TRUNC(SYSDATE()) AS timestamp)), 'FM9999.00000'), '.', ',') COTACAO"),
                [&](plat::Query& c) { c.paramByName(QStringLiteral("INDICE")).setValue(indice); });
            campo("COTACAO_DIA").setValue(q->field(0).value());
        }
        LabelCotacaoDia->setVisible(estrangeira);
        DBTextCotacaoDia->setVisible(estrangeira);
    }
    // The format of VALOR is the master for the other amounts, so they show the same decimals.
    // findField is tested because a column may be absent from the query.
    const QString formato = campo("VALOR").displayFormat();
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO",
                          "DESPESAS", "ABATIMENTO"}) {
        if (plat::Field* f = t.findField(QString::fromLatin1(c)))
            f->setDisplayFormat(formato);
    }
    if (Q_Baixa->active()) {
        if (plat::Field* f = Q_Baixa->findField(QStringLiteral("VALOR_RECEBIDO")))
            f->setDisplayFormat(formato);
    }
}

// On a new title, or when gerou_parcela is 1, the due date is copied from the original due date
// and its editor is closed, so the two start out equal. Existing titles keep their own due date.
void TF_Titulo_Receber_Novo_Detalhe::DBDateEdit2Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    if (t.state() != plat::DataSet::State::Insert && gerou_parcela != 1)
        return;
    campo("DATA_VENCIMENTO").setValue(campo("DATA_VENCIMENTO_ORIGINAL").value());
    habilita(DBDateEdit3, false);
    // Tested first because a disabled or hidden control cannot take the focus.
    if (DBEdit13->isEnabled() && DBEdit13->isVisible())
        DBEdit13->setFocus();
}

// Opens DBDateEdit4 for writing while the discount is being entered. DBEdit7Exit then settles the
// discount date through AjustaDataDesconto.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter() {
    escreve(DBDateEdit4, true);
}

// Turns an empty discount into zero before the date is adjusted, so AjustaDataDesconto runs with a
// value in the field. The adjustment is called even when the title is not being edited.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit() {
    plat::Query& t = titulo();
    if (t.active() && t.editing() && campo("DESCONTO").isNull())
        campo("DESCONTO").setValue(plat::Value(plat::Currency()));
    AjustaDataDesconto();
}

// Revalues the open balance in the index chosen for profit or loss, using the quote of the due
// date. For example, 100 open at a quote of 5.255 gives 525.50. The rounding to two decimals is
// done in the database.
void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit() {
    plat::Query& t = titulo();
    if (!t.active() || !t.editing())
        return;
    auto q = detalhe_interno::abreCom(
        QStringLiteral("SELECT ROUND(PKG_TITULO_RECEBER.VALOR_ABERTO(CAST(:CHAVE AS numeric)) * "
                       "TALDA_FIN.VALOR_INDICE(CAST(:INDICE AS numeric), "
                       "CAST(:VENCIMENTO AS timestamp)), 2) VALOR"),
        [&](plat::Query& c) {
            c.paramByName(QStringLiteral("CHAVE")).setValue(campo("CHAVE").value());
            c.paramByName(QStringLiteral("INDICE"))
                .setValue(campo("CODIGO_INDICE_LUCRO_PERDA").value());
            plat::Param& v = c.paramByName(QStringLiteral("VENCIMENTO"));
            // The due date may be null, so the type is set explicitly before the value.
            v.setDataType(plat::FieldType::DateTime);
            v.setValue(campo("DATA_VENCIMENTO").value());
        });
    // A SELECT without FROM returns one row, so field(0) can be read without an isEmpty test.
    campo("VALOR_LUCRO_PERDA").setValue(q->field(0).value());
}

// Builds the profit-or-loss tab in code. The widgets and the layout have TabSheet7 as parent,
// which owns and deletes them. DS_IndiceLucroPerda and the list's title data source must already
// exist.
void TF_Titulo_Receber_Novo_Detalhe::criaLucroPerda() {
    auto* grade = new QGridLayout(TabSheet7);
    grade->addWidget(new QLabel(QStringLiteral("Moeda"), TabSheet7), 0, 0);
    DBLookupComboBox3 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox3"), TabSheet7);
    DBLookupComboBox3->setListSource(DS_IndiceLucroPerda.get(), QStringLiteral("CODIGO_INDICE"),
                                     QStringLiteral("DESCRICAO"));
    // The combo edits the title through the data source held by lista_, the same record the other
    // handlers write to. Only a raw pointer is passed, so ownership stays with the list.
    DBLookupComboBox3->setDataField(lista_->DS_Titulo_Receber.get(),
                                    QStringLiteral("CODIGO_INDICE_LUCRO_PERDA"));
    grade->addWidget(DBLookupComboBox3, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), TabSheet7), 1, 0);
    auto* valor = new plat::DBText(QStringLiteral("DBText_VALOR_LUCRO_PERDA"), TabSheet7);
    valor->setDataField(lista_->DS_Titulo_Receber.get(), QStringLiteral("VALOR_LUCRO_PERDA"));
    grade->addWidget(valor, 1, 1);
    // The empty third column and row take the spare space, which keeps the two lines together in
    // the top left corner.
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(2, 1);
}

}  // namespace receivables
