/*
 * Fills and checks the header of an instruction batch, whether a code is typed or picked in a
 * look-up. The instruction and species look-ups put the picked code into the edit and then run its
 * exit handler, so a picked code takes the same path as a typed one. The instruction decides
 * whether a species may be entered. The species gives the bank, and the bank and the local company
 * together limit the accounts that Valida_Conta_Corrente accepts. An account that passes is loaded
 * into contaCorrenteSelecionada, which must already exist by then.
 */
#include "settlement/U_Instrucao_Titulo.h"

#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "settlement/U_Instrucao_Titulo_Interno.h"
#include "ui/Dialogs.h"

namespace settlement {

using instrucao_interno::avisaInstrucaoInvalida;
using instrucao_interno::avisaSemPermissaoInstrucao;
using instrucao_interno::campoInstr;
using instrucao_interno::kNenhumInstr;
using instrucao_interno::numeroInstr;
using instrucao_interno::travaEditInstr;

namespace {

const QString kAtencao = QStringLiteral(".:: Atenção ::.");

// The look-up over a statement whose parameters are bound before it opens.
plat::Value pesquisa(const QString& sql, const QList<std::pair<QString, plat::Value>>& valores,
                     int resultado, int campoPadrao) {
    // The look-up form is one shared instance and must exist before the first call. Its query may
    // still hold the previous search, so it is closed before its text changes.
    forms::TF_PesquisaGlobal2& p = *forms::F_PesquisaGlobal2;
    p.Query->close();
    p.Query->sql().setText(sql);
    // The parameters exist only once the text is set, so binding follows setText. A name that is
    // missing from the statement has nothing to bind to, so keep the list and the SQL in step.
    for (const auto& [nome, valor] : valores)
        p.Query->paramByName(nome).setValue(valor);
    // A null result means nothing was chosen, and callers test for that before touching their
    // edits. resultado is the position, counted from 1, of the column to return: 7 is the key in
    // kContas.
    return p.Open(sql, resultado, campoPadrao, 1, forms::pgWordSearch);
}

}  // namespace

// ------------------------------------------------------------------ header

void TF_Instrucao_Titulo::b_instrucaoClick() {
    Edit_Instrucao->setFocus();
    // Only instructions the user has permission for are listed. Edit_InstrucaoExit asks for the
    // permission again, because a typed code never passes through this list.
    QString sql = QStringLiteral(
        "SELECT /*PRG# 2360*/ UPPER(I.DESCRICAO) \"Descrição\", I.CODIGO_INSTRUCAO_COBRANCA "
        "\"Código\"\n"
        "  FROM TALDA_FIN.Instrucao_Cobranca I\n"
        " WHERE PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.CODIGO_INSTRUCAO_COBRANCA) = 1");
    QList<std::pair<QString, plat::Value>> valores;
    // The parameter row may set an upper bound on the codes offered. With 50 there, codes 1 to 50
    // are listed and 51 is not; with no row or a null value the condition is left out and nothing
    // is bound.
    const plat::Value limite = campoInstr(Q_Parametro.get(), "CODIGO_INSTRUCAO_COBRANCA");
    if (!limite.isNull()) {
        sql += QStringLiteral("\n   AND I.CODIGO_INSTRUCAO_COBRANCA <= :limite");
        valores.append({QStringLiteral("limite"), limite});
    }
    const plat::Value v = pesquisa(sql, valores, 2, 1);
    if (v.isNull())
        return;
    Edit_Instrucao->setText(v.toString());
    Edit_InstrucaoExit();
}

// Clears only what the screen shows. contaCorrenteSelecionada keeps the account it last loaded.
void TF_Instrucao_Titulo::limpaConta() {
    EdtContaCorrente->clear();
    lblDescricaoContaCorrente->setCaption(QString());
    lblDescricaoBanco->setCaption(QString());
    lblDescricaoAgencia->setCaption(QString());
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit() {
    // The caption is reset before any check, so an empty, unknown or forbidden code leaves no
    // earlier description beside it.
    Lb_Instrucao->setCaption(kNenhumInstr);
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (codigo.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2360*/ I.campo_modificacao, I.descricao,\n"
        "       PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
        "  FROM TALDA_FIN.Instrucao_Cobranca I\n"
        " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :codigo"));
    // numeroInstr throws ConvertError on text that is not a whole number, so the query never opens
    // with a bad key.
    q.paramByName(QStringLiteral("codigo")).setAsInteger(numeroInstr(codigo));
    q.open();
    if (q.isEmpty()) {
        avisaInstrucaoInvalida();
        Edit_Instrucao->setFocus();
        // The code below relies on aborta not returning: it reads fields of a row that does not
        // exist here.
        frame::aborta();
    }
    const QString descricao = q.fieldByName(QStringLiteral("descricao")).asString();
    if (q.fieldByName(QStringLiteral("PERMISSAO")).asInteger() == 0) {
        avisaSemPermissaoInstrucao(frame::CurrentDbUser(), descricao);
        frame::aborta();
    }
    Lb_Instrucao->setCaption(descricao);
    // The value 'I' marks the instruction that changes the species. Any other value empties and
    // locks the species, then clears the company and account too, so that nothing from an earlier
    // species change stays in the header.
    if (q.fieldByName(QStringLiteral("campo_modificacao")).asString() != QLatin1String("I")) {
        Edit_Especie->clear();
        travaEditInstr(Edit_Especie, false);
        b_especie->setEnabled(false);
        Lb_Especie->setCaption(QString());
        EdtEmpresaLocal->clear();
        lblDescricaoEmpresaLocal->setCaption(QString());
        limpaConta();
        pnlContaCorrente->setVisible(false);
        if (ComboBox1->isEnabled() && ComboBox1->isVisible())
            ComboBox1->setFocus();
    } else {
        // Only the species is opened for input here; text already in it is kept.
        travaEditInstr(Edit_Especie, true);
        b_especie->setEnabled(true);
        if (Edit_Especie->isVisible())
            Edit_Especie->setFocus();
    }
}

void TF_Instrucao_Titulo::b_especieClick() {
    Edit_Especie->setFocus();
    const plat::Value v = pesquisa(
        QStringLiteral("SELECT /*PRG# 2360*/ E.id_especie_cobranca \"Código\", E.DESCRICAO "
                       "\"Descrição\"\n"
                       "  FROM TALDA_FIN.ESPECIE_COBRANCA E"),
        {}, 1, 2);
    if (v.isNull())
        return;
    Edit_Especie->setText(v.toString());
    Edit_EspecieExit();
}
// With pesquisar true the look-up opens first; with false only the typed code is checked. A
// cancelled look-up leaves the edit as it was, and that code is then checked as if typed.
void TF_Instrucao_Titulo::Pesquisa_Empresa_Local(bool pesquisar) {
    if (pesquisar && b_pesquisaEmpresaLocal->isEnabled()) {
        const plat::Value v = pesquisa(
            QStringLiteral("SELECT /*PRG# 2360*/ E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL "
                           "\"Razão Social\"\n"
                           "  FROM TALDA_fis.empresa E ORDER BY E.CODIGO_EMPRESA"),
            {}, 1, 2);
        if (!v.isNull())
            EdtEmpresaLocal->setText(v.toString());
    }
    const QString codigo = EdtEmpresaLocal->text().trimmed();
    if (codigo.isEmpty())
        return;
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_fis.empresa"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_EMPRESA"), QString(),
                           plat::Value(static_cast<long long>(numeroInstr(codigo))));
    if (!nome.isNull()) {
        lblDescricaoEmpresaLocal->setCaption(nome.toString());
        // A valid company runs the title search again at once, so calling this method also
        // refreshes the title list.
        B_PesquisaClick();
        return;
    }
    plat::messageBox(QStringLiteral("Empresa Local não cadastrada!"), kAtencao,
                     plat::MsgType::Warning, plat::Btn::Ok);
    lblDescricaoEmpresaLocal->setCaption(QString());
    if (EdtEmpresaLocal->isEnabled() && EdtEmpresaLocal->isVisible())
        EdtEmpresaLocal->setFocus();
}

namespace {

// Accounts of one bank that belong to the local company or to a company that has it as a branch.
// If filial pairs company 3 with branch 7, local company 7 is offered the accounts of both 3 and
// 7. The quoted aliases are part of the contract: escolheConta filters on "Número" and "Chave",
// and the look-ups return the seventh column, so a new column must go after the key.
const char* const kContas =
    "SELECT /*PRG# 2360*/ C.NUMERO_CONTA \"Número\", C.NOME \"Descrição\", B.CODIGO_BANCO "
    "\"Banco\",\n"
    "       B.NOME \"Nome Banco\", A.CODIGO_AGENCIA \"Agência\", A.NOME \"Nome Agência\",\n"
    "       C.SEQUENCIAL_CONTA_CORRENTE \"Chave\"\n"
    "  FROM TALDA_fin.conta_corrente C\n"
    "  JOIN TALDA_fin.agencia A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
    "  JOIN TALDA_fin.banco B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
    " WHERE B.CODIGO_BANCO = :banco\n"
    "   AND (C.CODIGO_EMPRESA = :empresa_local\n"
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALDA_fis.filial F\n"
    "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :empresa_local))\n"
    " ORDER BY B.CODIGO_BANCO, C.NUMERO_CONTA";

}  // namespace

// The key of the account chosen in the list (0 when cancelled).
plat::Value TF_Instrucao_Titulo::escolheConta(const QString& numero, qint64 chave, qint64 banco,
                                              qint64 empresa, bool todos) {
    plat::Query q;
    q.sql().setText(QStringLiteral("SELECT X.\"Chave\" FROM (") + QString::fromUtf8(kContas) +
                    QStringLiteral(") X\n WHERE (X.\"Número\" = :numero OR :todos = 1)\n"
                                   "   AND (X.\"Chave\" = :chave OR :chave = 0)"));
    q.paramByName(QStringLiteral("banco")).setAsInteger(banco);
    q.paramByName(QStringLiteral("empresa_local")).setAsInteger(empresa);
    q.paramByName(QStringLiteral("numero")).setAsString(numero);
    q.paramByName(QStringLiteral("todos")).setAsInteger(todos ? 1 : 0);
    q.paramByName(QStringLiteral("chave")).setAsInteger(chave);
    q.open();
    // All rows are fetched before they are counted, since the count decides between taking the
    // single match and asking the user.
    q.fetchAll();
    if (q.isEmpty())
        return {};
    if (q.recordCount() == 1)
        return q.field(0).value();
    // Several accounts match, so the user decides. The list shows all accounts of the bank and
    // company, not just those with the typed number.
    const plat::Value v =
        pesquisa(QString::fromUtf8(kContas),
                 {{QStringLiteral("banco"), plat::Value(static_cast<long long>(banco))},
                  {QStringLiteral("empresa_local"), plat::Value(static_cast<long long>(empresa))}},
                 7, 1);
    // Zero and null mean different things to the caller: null is no matching account and brings a
    // warning, while 0 is a cancelled choice and ends quietly.
    return v.isNull() ? plat::Value(0) : v;
}

// Returns true only when an account has been loaded and shown. The checks run in order of
// dependence: species, its bank, local company, account. A false return may leave an earlier
// account in contaCorrenteSelecionada, so callers must go by the result.
bool TF_Instrucao_Titulo::Valida_Conta_Corrente(bool pesquisar) {
    const QString especie = Edit_Especie->text().trimmed();
    if (especie.isEmpty()) {
        plat::messageBox(QStringLiteral("Informe a Epécie de Cobrança!"), kAtencao,
                         plat::MsgType::Warning, plat::Btn::Ok);
        if (Edit_Especie->isEnabled() && Edit_Especie->isVisible())
            Edit_Especie->setFocus();
        return false;
    }
    plat::Query e;
    e.sql().setText(
        QStringLiteral("SELECT /*PRG# 2360*/ codigo_banco FROM TALDA_fin.especie_cobranca\n"
                       " WHERE id_especie_cobranca = :id"));
    e.paramByName(QStringLiteral("id")).setAsInteger(numeroInstr(especie));
    e.open();
    if (e.isEmpty()) {
        plat::messageBox(QStringLiteral("Espécie de Cobrança não cadastrada!"), kAtencao,
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    if (e.field(0).isNull()) {
        plat::messageBox(QStringLiteral("Banco não informado na Epécie de Cobrança!"), kAtencao,
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    // The bank comes from the species and not from the user, which keeps the account and the
    // species on the same bank.
    const qint64 banco = e.field(0).asInteger();
    if (EdtEmpresaLocal->text().trimmed().isEmpty()) {
        plat::messageBox(QStringLiteral("Informe a Empresa Local!"), kAtencao,
                         plat::MsgType::Information, plat::Btn::Ok);
        return false;
    }
    const qint64 empresa = numeroInstr(EdtEmpresaLocal->text());
    plat::Value chave(0);
    if (pesquisar && b_pesquisaContaCorrente->isEnabled()) {
        const plat::Value v = pesquisa(
            QString::fromUtf8(kContas),
            {{QStringLiteral("banco"), plat::Value(static_cast<long long>(banco))},
             {QStringLiteral("empresa_local"), plat::Value(static_cast<long long>(empresa))}},
            7, 1);
        chave = v.isNull() ? plat::Value(0) : v;
    }
    const QString numero = EdtContaCorrente->text().trimmed();
    // An empty number is refused only when no look-up was asked for; after a look-up the number is
    // filled in from the chosen account.
    if (numero.isEmpty() && !pesquisar) {
        plat::messageBox(QStringLiteral("Conta Corrente não Informada!\nPreenchimento obrigatório "
                                        "para Instruções de alteração de Espécie de Cobrança."),
                         kAtencao, plat::MsgType::Warning, plat::Btn::Ok);
        if (EdtContaCorrente->isEnabled() && EdtContaCorrente->isVisible())
            EdtContaCorrente->setFocus();
        return false;
    }
    // A number that is zero or cannot be read as one counts as no number: typing 0 considers every
    // account of the bank and company. After a look-up the old text in the edit is ignored too,
    // and the chosen key alone picks the row.
    const bool todos = pesquisar || plat::fmt::strToFloat(numero).value_or(0) == 0;
    const plat::Value escolhida = escolheConta(numero, chave.toInt(), banco, empresa, todos);
    if (escolhida.isNull()) {
        lblDescricaoContaCorrente->setCaption(QString());
        lblDescricaoBanco->setCaption(QString());
        lblDescricaoAgencia->setCaption(QString());
        plat::messageBox(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da "
                                        "Espécie de Cobrança!"),
                         kAtencao, plat::MsgType::Warning, plat::Btn::Ok);
        if (EdtContaCorrente->isEnabled() && EdtContaCorrente->isVisible())
            EdtContaCorrente->setFocus();
        return false;
    }
    TContaCorrente& c = *contaCorrenteSelecionada;
    c.carregaDados(escolhida.toDouble());
    // A cancelled choice arrives here as key 0, which loads no account, so the method fails
    // without a message.
    if (c.getSequencialContaCorrente() <= 0)
        return false;
    lblDescricaoContaCorrente->setCaption(c.descricaoConta);
    // The code is held as a double and is cast to an integer first, because QString::number would
    // turn 1234567.0 into 1.23457e+06.
    lblDescricaoBanco->setCaption(QString::number(qint64(c.codigoBanco)) + QStringLiteral(" - ") +
                                  c.nomeBanco);
    lblDescricaoAgencia->setCaption(c.codigoAgencia + QStringLiteral(" - ") + c.nomeAgencia);
    // The number is written back so that the edit matches the loaded account even when it was
    // picked from a list.
    EdtContaCorrente->setText(QString::number(qint64(c.numeroConta)));
    return true;
}

}  // namespace settlement
