/*
 * Connects the coded fields of the employee row to their search dialogs and runs a step when one
 * of them is left, usually reading the code from qryFuncionario and writing its description back
 * into the same row. The second half swaps which employment is open: re-admission inserts a row,
 * the dismissal history opens an earlier one, and the return button goes back. These moves share
 * AbreQuery to replace the row and AtualizaParametros to refresh what depends on it, and then set
 * the buttons. Because the open row is replaced, re-admission first cancels pending edits, while
 * the history first saves them and stays put if the save is refused.
 */
#include "core/Error.h"
#include "db/Savepoint.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/LinhaPessoa.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "ui/Dialogs.h"

// The employee screen's fields with a look-up or an exit step, and the moves
// between the party's employments: re-admission, the dismissal history and
// the return from it.

namespace roles {

namespace {

// The database users the application's users are: members of TALDA_USER,
// the owner TALDA aside.
const char* const kUsuarios =
    "SELECT R.ROLNAME \"Usuário\"\n"
    "  FROM PG_ROLES R\n"
    "  JOIN PG_AUTH_MEMBERS M ON M.MEMBER = R.OID\n"
    "  JOIN PG_ROLES G ON G.OID = M.ROLEID\n"
    " WHERE LOWER(G.ROLNAME) = 'talda_user' AND UPPER(R.ROLNAME) <> 'TALDA'";

}  // namespace

void TF_Entidade2_Funcionario::ligaPesquisas() {
    // Wires one field and its button. The first callback opens the search and hands it the exit
    // step to run afterwards, and the second runs that same step by itself, so a picked code and a
    // typed one are treated alike. The callbacks outlive this method, so they capture by value;
    // campo is kept as a bare pointer and must therefore be a string literal.
    const auto liga = [this](plat::DBEdit* e, plat::SpeedButton* b, const char* campo,
                             const QString& sql, int resultado,
                             void (TF_Entidade2_Funcionario::*saida)()) {
        LigaPesquisa(
            e, b,
            [this, e, campo, sql, resultado, saida] {
                frame::PesquisaCampo c;
                c.edit = e;
                c.sql = sql;
                // The number of the SELECT column, counted from 1, whose value goes into the
                // field. The company search lists the name and then the code, so it passes 2; the
                // insurer search lists the code first and passes 1. Reordering a SELECT means
                // changing this number too.
                c.resultado = resultado;
                c.campoPadrao = resultado;
                c.dialogo = frame::PesquisaDialogo::Global2;
                c.campo = QString::fromLatin1(campo);
                if (saida)
                    c.saida = [this, saida] { (this->*saida)(); };
                frame::Pesquisa(qryFuncionario, c);
            },
            [this, saida] {
                if (saida)
                    (this->*saida)();
            });
    };
    liga(dbeEmpresa, sbEmpresa, "CODIGO_EMPRESA",
         QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\"\n"
                        "  FROM TALDA_FIS.EMPRESA ORDER BY RAZAO_SOCIAL"),
         2, &TF_Entidade2_Funcionario::dbeEmpresaExit);
    // The objects already linked to the employee are not offered again. The
    // employee code is the row's own number, never typed text.
    LigaPesquisa(
        dbeObjetoCusto, sbObjetoCusto,
        [this] {
            // This search does not go through liga because its SQL has to be built at each
            // opening: liga fixes the text when the screen is wired, before the current employee
            // is known. For employee 57 the exclusion reads X.CODIGO_FUNCIONARIO = 57, and a row
            // without a code uses 0.
            frame::PesquisaCampo c;
            c.edit = dbeObjetoCusto;
            c.sql =
                QStringLiteral(
                    "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\n"
                    "  FROM TALDA_GER.OBJETO_CUSTO O\n"
                    " WHERE O.ATIVO = 1\n"
                    "   AND NOT EXISTS (SELECT 1 FROM TALDA_GER.OBJETO_CUSTO_FUNCIONARIO X\n"
                    "                    WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO\n"
                    "                      AND X.CODIGO_FUNCIONARIO = %1)\n"
                    " ORDER BY O.DESCRICAO")
                    .arg(CodigoFuncionario().isNull() ? qint64(0) : CodigoFuncionario().toInt());
            c.resultado = 2;
            c.campoPadrao = 2;
            c.dialogo = frame::PesquisaDialogo::Global2;
            c.campo = QStringLiteral("CODIGO_OBJETO_CUSTO");
            c.saida = [this] { dbeObjetoCustoExit(); };
            frame::Pesquisa(qryFuncionario, c);
        },
        [this] { dbeObjetoCustoExit(); });
    // kUsuarios ends inside its WHERE clause, so an ORDER BY can be appended here and a further
    // AND in dbeUsernameExit. Ending it with anything else would break one of the two.
    liga(dbeUsername, sbUsername, "USERNAME",
         QString::fromUtf8(kUsuarios) + QStringLiteral("\n ORDER BY R.ROLNAME"), 1,
         &TF_Entidade2_Funcionario::dbeUsernameExit);
    // Offers active accounts without child accounts. A number can also be typed without this list,
    // so resolveContaContabil tests both conditions again before the row is posted.
    liga(
        dbeConta, sbConta, "NUMERO_CONTA",
        QStringLiteral(
            "SELECT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\"\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
            " WHERE C.ATIVA = 1 AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
            "   AND (C.CODIGO_EMPRESA = PKG_TALDA.GET_EMPRESA()\n"
            "        OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL FI\n"
            "             WHERE FI.CODIGO_EMPRESA_FILIAL = PKG_TALDA.GET_EMPRESA()))\n"
            " ORDER BY C.DESCRICAO"),
        2, &TF_Entidade2_Funcionario::dbeContaExit);
    liga(dbeFuncao, sbFuncao, "CODIGO_FUNCAO",
         QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\"\n"
                        "  FROM TALDA_RH.FUNCAO ORDER BY DESCRICAO"),
         2, &TF_Entidade2_Funcionario::dbeFuncaoExit);
    // No exit step is given, so the chosen state is stored and nothing else in the row is filled
    // from it.
    liga(dbeUFEmissao, sbUFEmissao, "UF_EMISSAO_RG",
         QStringLiteral("SELECT NOME \"Nome\", UF \"U.F.\" FROM TALDA_MAT.ESTADO ORDER BY NOME"), 2,
         nullptr);
    liga(dbeSeguradora, sbSeguradora, "ID_SEGURADORA",
         QStringLiteral("SELECT ID_SEGURADORA \"Código\", NOME \"Nome\"\n"
                        "  FROM TALDA_FIS.SEGURADORA ORDER BY NOME"),
         1, &TF_Entidade2_Funcionario::dbeSeguradoraExit);
}

void TF_Entidade2_Funcionario::dbeEmpresaExit() {
    plat::DataSet& f = qryFuncionario;
    // Leaving the field of a row that is merely being viewed must not write to it, and an empty
    // code has nothing to look up.
    if (!f.editing() || SemTextoPessoa(Campo(f, "CODIGO_EMPRESA")))
        return;
    const plat::Value empresa = Campo(f, "CODIGO_EMPRESA").value();
    Campo(f, "RAZAO_SOCIAL_EMPRESA")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                     QStringLiteral("RAZAO_SOCIAL"),
                                     QStringLiteral("CODIGO_EMPRESA"), {}, empresa));
    // With payroll in use, the FPAS code and its description come as a pair from the company and
    // replace what the row held.
    if (frame::ConfigValue(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")).toInt() == 1) {
        const auto fpas = FpasDaEmpresa(empresa);
        Campo(f, "CODIGO_FPAS").setValue(fpas.first);
        Campo(f, "DESCRICAO_FPAS").setValue(fpas.second);
    }
    // A new registration number is due only for a new row or a changed company; otherwise merely
    // leaving the field would renumber the employee. A row loaded with company 3 keeps its number
    // when 3 is typed again, while typing 5 gives it the next number of company 5. This happens
    // only when the parameter below is "R", in either case.
    const bool outraEmpresa =
        f.state() == plat::DataSet::State::Insert ||
        Campo(f, "CODIGO_EMPRESA").oldValue().toString() != empresa.toString();
    if (outraEmpresa && frame::ConfigValue(QStringLiteral("CODIGO_RE_FUNCIONARIO"))
                                .toString()
                                .trimmed()
                                .toUpper() == QLatin1String("R"))
        Campo(f, "CODIGO_RE").setValue(plat::Value(proximoRegistroEmpresa(empresa)));
}

void TF_Entidade2_Funcionario::dbeObjetoCustoExit() {
    plat::DataSet& f = qryFuncionario;
    if (!f.editing() || SemTextoPessoa(Campo(f, "CODIGO_OBJETO_CUSTO")))
        return;
    const plat::Value codigo = Campo(f, "CODIGO_OBJETO_CUSTO").value();
    // The description is filled before the active test, so the clerk sees which object is being
    // refused.
    Campo(f, "DESCRICAO_OBJETO_CUSTO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_GER.OBJETO_CUSTO"),
                                     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_OBJETO_CUSTO"), {}, codigo));
    const plat::Value ativo =
        frame::LookupValue(QStringLiteral("TALDA_GER.OBJETO_CUSTO"), QStringLiteral("ATIVO"),
                           QStringLiteral("CODIGO_OBJETO_CUSTO"), {}, codigo);
    // A null ATIVO is refused just like 0.
    if (ativo.isNull() || ativo.toInt() == 0) {
        frame::aviso(QStringLiteral("Objeto de Custo não esta Ativo!!"));
        frame::aborta();
    }
}

void TF_Entidade2_Funcionario::dbeUsernameExit() {
    plat::DataSet& f = qryFuncionario;
    if (!f.editing() || SemTextoPessoa(Campo(f, "USERNAME")))
        return;
    plat::Query q;
    // Both sides are lowered and the typed name is trimmed, so " Maria " finds the role maria. The
    // field itself is not rewritten here; checaUsername trims it before the post.
    q.sql().setText(QString::fromUtf8(kUsuarios) +
                    QStringLiteral("\n   AND LOWER(R.ROLNAME) = LOWER(TRIM(:USERNAME))"));
    q.paramByName(QStringLiteral("USERNAME")).setValue(Campo(f, "USERNAME").value());
    q.open();
    if (q.isEmpty()) {
        frame::aviso(QStringLiteral("Este usuário não está criado no banco de dados, verifique!"));
        dbeUsername->setFocus();
        frame::aborta();
    }
}

void TF_Entidade2_Funcionario::dbeContaExit() {
    plat::DataSet& f = qryFuncionario;
    if (!f.editing() || SemTextoPessoa(Campo(f, "NUMERO_CONTA")))
        return;
    // Only the description is filled here. The account id that the row stores is settled by
    // resolveContaContabil at the post.
    Campo(f, "DESCRICAO_CONTA")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.CONTA_CONTABIL"),
                                     QStringLiteral("DESCRICAO"), QStringLiteral("CONTA"), {},
                                     Campo(f, "NUMERO_CONTA").value()));
}

void TF_Entidade2_Funcionario::dbeFuncaoExit() {
    plat::DataSet& f = qryFuncionario;
    if (!f.editing() || SemTextoPessoa(Campo(f, "CODIGO_FUNCAO")))
        return;
    Campo(f, "DESCRICAO_FUNCAO")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_RH.FUNCAO"), QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_FUNCAO"), {},
                                     Campo(f, "CODIGO_FUNCAO").value()));
}

void TF_Entidade2_Funcionario::dbeSeguradoraExit() {
    plat::DataSet& f = qryFuncionario;
    if (!f.editing())
        return;
    // Unlike the other look-ups, an empty code does not end the step: the insurer is optional, and
    // removing it has to remove its name as well.
    const plat::Field& id = Campo(f, "ID_SEGURADORA");
    Campo(f, "NOME_SEGURADORA")
        .setValue(SemTextoPessoa(id)
                      ? plat::Value()
                      : frame::LookupValue(QStringLiteral("TALDA_FIS.SEGURADORA"),
                                           QStringLiteral("NOME"), QStringLiteral("ID_SEGURADORA"),
                                           {}, id.value()));
}

// An invalid number is told and kept: the clerk may be typing it still.
void TF_Entidade2_Funcionario::dbePISExit() {
    // There is no test for edit mode, unlike the look-up steps, because this one writes nothing to
    // the row. Blanks alone count as no number and are not sent to the validation.
    const QString pis = Campo(qryFuncionario, "NUMERO_PIS").asString().trimmed();
    if (pis.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral("SELECT TALDA.VALIDA_PIS(:PIS) FROM DUAL"));
    q.paramByName(QStringLiteral("PIS")).setAsString(pis);
    q.open();
    if (q.field(0).asInteger() == 0) {
        frame::erro(QStringLiteral("Número do PIS/PASEP Inválido!"));
        dbePIS->setFocus();
    }
}

void TF_Entidade2_Funcionario::sbReferenciaClick() {
    if (!qryFuncionario.editing())
        return;
    plat::Query q;
    // With 120 as the highest reference the proposal is 121; with no references at all COALESCE
    // turns the null into 0 and gives 1. Nothing reserves the number until the row is saved, so
    // checaReferenciaNumerica looks for a duplicate again at the post.
    q.sql().setText(QStringLiteral(
        "SELECT COALESCE(MAX(F.REFERENCIA_NUMERICA), 0) + 1 FROM TALDA_RH.FUNCIONARIO F"));
    q.open();
    Campo(qryFuncionario, "REFERENCIA_NUMERICA").setValue(q.field(0).value());
    dbeReferencia->setFocus();
}

// ---------------------------------------------------------------- employments

// A dismissed employee is hired again in a new row of the same company with
// a code of its own; the row is then completed and saved as any other.
void TF_Entidade2_Funcionario::sbReadimitirFuncionarioClick() {
    plat::DataSet& f = qryFuncionario;
    // Party and company are copied out now because the row they come from is cancelled and
    // replaced further down.
    const plat::Value entidade = Campo(f, "ID_ENTIDADE").value();
    const plat::Value empresa = Campo(f, "CODIGO_EMPRESA").value();
    bool readmitido = false;
    try {
        const qint64 codigo = frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_ENTIDADE"));
        plat::Query insere;
        // Only the identifying columns are carried over from the dismissed row. The rest is left
        // for the clerk to complete once the new row is open.
        insere.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_RH.FUNCIONARIO (ID_ENTIDADE, CODIGO_FUNCIONARIO, CODIGO_EMPRESA,\n"
            "                                  CODIGO_RE, SEXO, NOME, TIPO)\n"
            "VALUES (:ID_ENTIDADE, :CODIGO_FUNCIONARIO, :CODIGO_EMPRESA, :CODIGO_RE, :SEXO, "
            ":NOME,\n"
            "        'PR')"));
        insere.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(entidade);
        insere.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(plat::Value(codigo));
        insere.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        insere.paramByName(QStringLiteral("CODIGO_RE"))
            .setValue(plat::Value(codigoRe(empresa, codigo)));
        insere.paramByName(QStringLiteral("SEXO")).setValue(Campo(f, "SEXO").value());
        insere.paramByName(QStringLiteral("NOME")).setValue(Campo(f, "NOME").value());
        // In PostgreSQL a failed statement blocks the rest of its transaction. The savepoint
        // confines that to this insert, so the queries that reopen the row below can still run. It
        // is released only after execSql has returned without throwing.
        plat::Savepoint marca(frame::db());
        insere.execSql();
        marca.release();
        readmitido = true;
    } catch (const plat::SilentAbort&) {
        // A silent abort passes through without a message, and the reload below is then skipped.
        throw;
    } catch (...) {
        // Any other failure is reported and swallowed here, with readmitido still false, so that
        // the screen is reloaded below in both outcomes.
        frame::erro(QStringLiteral("Não foi possível readimitir o funcionário!"));
    }
    // Edits still open on the dismissed row are dropped before it is replaced; the inserted row
    // does not depend on them any more.
    if (f.editing())
        f.cancel();
    AbreQuery(entidade.toInt(), 0, empresa.toInt());
    AtualizaParametros();
    // After a failure the dismissed row is shown again as it was: read-only,
    // its company locked, the re-admission still offered.
    if (readmitido) {
        AtualizaComponente(true);
        sbReadimitirFuncionario->setEnabled(false);
    }
    // These calls run after success and after failure alike: the flag opens the company for the
    // new row or locks it again for the old one.
    frame::SetEditsWritable(dbeEmpresa, readmitido);
    dbeEmpresa->setEnabled(readmitido);
    sbEmpresa->setEnabled(readmitido);
    B_Grava->setEnabled(false);
}

// An earlier employment, shown read-only until the clerk returns.
void TF_Entidade2_Funcionario::SpeedButton1Click() {
    if (Q_RegistroDemissoes.isEmpty())
        return;
    // Pending edits are saved before the row is replaced. If the save is refused, the clerk stays
    // on the current row with the typing intact.
    if (qryFuncionario.editing() && !GravaFuncionario())
        return;
    const plat::Value entidade = Campo(Q_RegistroDemissoes, "ID_ENTIDADE").value();
    const plat::Value re = Campo(Q_RegistroDemissoes, "CODIGO_RE").value();
    const plat::Value empresa = Campo(Q_RegistroDemissoes, "CODIGO_EMPRESA").value();
    // A record without a registration number matches no row.
    AbreQuery(entidade.toInt(), re.isNull() ? -1 : re.toInt(), empresa.toInt());
    AtualizaParametros();
    // The general switch goes first and the single buttons after it, so the states set below are
    // the ones that stand: return and exit available, save not.
    AtualizaComponente(false);
    B_Retornar->setEnabled(true);
    B_Retornar->setVisible(true);
    B_Grava->setEnabled(false);
    B_Sair->setEnabled(true);
}

void TF_Entidade2_Funcionario::B_RetornarClick() {
    // The party comes from entidade_ and not from the earlier employment on show. EmpresaDaEscolha
    // may be unset, so it is tested before being called, and 0 is passed when there is none.
    AbreQuery(entidade_, 0, EmpresaDaEscolha ? EmpresaDaEscolha() : 0);
    B_Retornar->setVisible(false);
    AtualizaParametros();
}

}  // namespace roles
