/*
 * Checks and completes the employee row just before it is stored. qryFuncionarioBeforePost calls
 * the steps one after another on the same qryFuncionario, and some of them also write to it: the
 * registration number, the account id, the disability type and the user name can change on the
 * way. A refusal ends in frame::aborta(), and the steps count on that call not returning, since
 * what follows it assumes the check has passed. A step that reads a field another step rewrites
 * must therefore keep its place in the sequence.
 */
#include "core/Error.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/DireitosFuncionario.h"
#include "roles/LinhaPessoa.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "roles/U_Entidade2_Funcionario_Permissoes.h"
#include "ui/Dialogs.h"

// The employee row's checks before its post, in the order they run: each
// refusal shows its message and leaves the row in edit as typed.

namespace roles {

namespace {

// Hands back a query with its text set but not yet opened. The caller owns it and still has to
// bind the parameters before open().
std::unique_ptr<plat::Query> consulta(const QString& sql) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(sql);
    return q;
}

}  // namespace

void TF_Entidade2_Funcionario::qryFuncionarioBeforePost() {
    // The duplicate search does not leave out the row itself, so on an edit it would find the very
    // row being saved. That is why it runs for inserts alone.
    if (qryFuncionario.state() == plat::DataSet::State::Insert)
        checaEmpresaRepetida();
    checaReferenciaNumerica();
    checaMotorista();
    checaRegistroRepetido();
    resolveCodigos();
    permissoes_->ConfirmaAntesDaGravacao();
    ConfirmaDependenciasPerfil(qryFuncionario);
    resolveContaContabil();
    ExameDaAdmissao();
    checaDeficiencia();
    // Filled from the second field only when empty, so a value already set is kept. If both are
    // null it stays null.
    if (Campo(qryFuncionario, "CANCELAR_ORDEM_COMPRA_GADO").isNull())
        Campo(qryFuncionario, "CANCELAR_ORDEM_COMPRA_GADO")
            .setValue(Campo(qryFuncionario, "CANCELAR_OC_GADO").value());
    checaUsername();
    checaSeguradora();
    // This comes after checaUsername on purpose. Cleared earlier, the name would count as a
    // change, and a clerk without access to the permissions could not save such a row.
    if (Campo(qryFuncionario, "SITUACAO").asString() == QLatin1String("D"))
        Campo(qryFuncionario, "USERNAME").clear();
}

void TF_Entidade2_Funcionario::checaEmpresaRepetida() {
    plat::DataSet& f = qryFuncionario;
    // The type is part of the match, so the same party may have rows of different types in one
    // company. Re-admission inserts through its own statement and does not meet this check.
    auto q = consulta(QStringLiteral(
        "SELECT 1 FROM TALDA_RH.FUNCIONARIO WHERE ID_ENTIDADE = CAST(:ID_ENTIDADE AS numeric)\n"
        "   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric) AND TIPO = :TIPO"));
    // The parameters carry the same names as the fields, so one loop binds the three.
    for (const char* c : {"ID_ENTIDADE", "CODIGO_EMPRESA", "TIPO"})
        q->paramByName(QString::fromLatin1(c)).setValue(Campo(f, c).value());
    q->open();
    if (q->isEmpty())
        return;
    frame::informa(QStringLiteral("O Funcionário: ") + Campo(f, "CODIGO_FUNCIONARIO").asString() +
                   QStringLiteral(" - ") + Campo(f, "NOME").asString() +
                   QStringLiteral(" já cadastrado para empresa ") +
                   Campo(f, "CODIGO_EMPRESA").asString() + QStringLiteral(" - ") +
                   Campo(f, "RAZAO_SOCIAL_EMPRESA").asString() + QStringLiteral("!"));
    // The page is brought forward first, because the company field can take the focus only while
    // its page is showing.
    PageControl1->setActivePage(tsGeral);
    if (dbeEmpresa->isEnabled())
        dbeEmpresa->setFocus();
    frame::aborta();
}

void TF_Entidade2_Funcionario::checaReferenciaNumerica() {
    plat::DataSet& f = qryFuncionario;
    // The reference is optional, and any number of rows may be without one.
    if (SemTextoPessoa(Campo(f, "REFERENCIA_NUMERICA")))
        return;
    // Other employments of the same party may share the number. IS DISTINCT FROM also covers a row
    // whose ID_ENTIDADE is still null: a plain <> would then give null for each candidate and no
    // duplicate would be found.
    auto q = consulta(
        QStringLiteral("SELECT CODIGO_FUNCIONARIO, NOME FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE REFERENCIA_NUMERICA = CAST(:REFERENCIA AS numeric)\n"
                       "   AND ID_ENTIDADE IS DISTINCT FROM CAST(:ID_ENTIDADE AS numeric)\n"
                       " ORDER BY CODIGO_FUNCIONARIO LIMIT 1"));
    q->paramByName(QStringLiteral("REFERENCIA")).setValue(Campo(f, "REFERENCIA_NUMERICA").value());
    q->paramByName(QStringLiteral("ID_ENTIDADE")).setValue(Campo(f, "ID_ENTIDADE").value());
    q->open();
    if (q->isEmpty())
        return;
    frame::informa(
        QStringLiteral("A Referência Numérica ") + Campo(f, "REFERENCIA_NUMERICA").asString() +
        QStringLiteral(" ,  já está cadastrada para o funcionário: ") + q->field(0).asString() +
        QStringLiteral(" - ") + q->field(1).asString() + QStringLiteral("!"));
    PageControl1->setActivePage(tsGeral);
    frame::aborta();
}

// A driver's address, licence and PIS, while the commercial parameter asks
// for them and payroll is kept here.
void TF_Entidade2_Funcionario::checaMotorista() {
    plat::DataSet& f = qryFuncionario;
    const plat::Value motorista = frame::ConfigValue(QStringLiteral("CODIGO_FUNCAO_MOTORISTA"));
    // The check applies only when a driver function is configured, the row has that function and
    // the payroll page is visible. The null and empty tests come before the numbers are compared.
    if (motorista.isNull() || SemTextoPessoa(Campo(f, "CODIGO_FUNCAO")) ||
        Campo(f, "CODIGO_FUNCAO").asInteger() != motorista.toInt() ||
        !tsFolhaPagamento->tabVisible())
        return;
    auto q = consulta(
        QStringLiteral("SELECT COALESCE(OBRIGATORIO_MOTORISTA_CTE, 0) FROM TALDA_VEN.PARAMETROS\n"
                       " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"));
    // The parameter is read for the company in use, which need not be the company of the row. No
    // parameter row means the same as 0: nothing is required.
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    q->open();
    if (q->isEmpty() || q->field(0).asInteger() != 1)
        return;
    static const struct {
        const char* campo;
        const char* nome;
    } exigidos[] = {{"ENDERECO", "Endereço"}, {"CNH", "CNH"}, {"NUMERO_PIS", "O número do PIS"}};
    // Stops at the first missing item, in the order of the table. With an address but neither CNH
    // nor PIS, the message names the CNH; the PIS is reached at the next attempt.
    for (const auto& e : exigidos) {
        if (SemTextoPessoa(Campo(f, e.campo))) {
            frame::informa(QStringLiteral("É obrigatório informar ") + QString::fromUtf8(e.nome) +
                           QStringLiteral(" quando parâmetro Comercial obriga validar os dados "
                                          "do motorista!"));
            frame::aborta();
        }
    }
}

// A registration number another employee of the company holds is replaced
// by the next free one, when the clerk agrees.
void TF_Entidade2_Funcionario::checaRegistroRepetido() {
    plat::DataSet& f = qryFuncionario;
    // Only with the parameter at "R" is the number checked here, the same setting under which
    // dbeEmpresaExit assigns numbers by company.
    if (frame::ConfigValue(QStringLiteral("CODIGO_RE_FUNCIONARIO"))
            .toString()
            .trimmed()
            .toUpper() != QLatin1String("R"))
        return;
    auto q = consulta(QStringLiteral(
        "SELECT F.CODIGO_FUNCIONARIO, F.NOME, E.RAZAO_SOCIAL FROM TALDA_RH.FUNCIONARIO F\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        " WHERE F.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
        "   AND F.CODIGO_RE = CAST(:CODIGO_RE AS numeric)\n"
        " ORDER BY F.CODIGO_FUNCIONARIO LIMIT 1"));
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(Campo(f, "CODIGO_EMPRESA").value());
    // An empty registration number is bound as null, which equals nothing in SQL, so such a row
    // finds no holder and passes.
    q->paramByName(QStringLiteral("CODIGO_RE")).setValue(Campo(f, "CODIGO_RE").value());
    q->open();
    // The search can return the row being saved, which is no conflict, so its own code is
    // compared.
    if (q->isEmpty() || q->field(0).asInteger() == Campo(f, "CODIGO_FUNCIONARIO").asInteger())
        return;
    // Worked out before the question so that the number the clerk agrees to is the one stored. If
    // 812 is taken and the next is 901, the message shows 901 and 901 goes into the field.
    const qint64 proximo = proximoRegistroEmpresa(Campo(f, "CODIGO_EMPRESA").value());
    const QString pergunta = QStringLiteral("Número de Registro ") +
                             Campo(f, "CODIGO_RE").asString() +
                             QStringLiteral(" já cadastrado para o funcionário \"") +
                             q->field(1).asString().toUpper() + QStringLiteral("\", na empresa ") +
                             Campo(f, "CODIGO_EMPRESA").asString() + QStringLiteral(" - ") +
                             q->field(2).asString() + QStringLiteral(", será gravado o número ") +
                             QString::number(proximo) + QStringLiteral(", confirma o novo número?");
    if (plat::messageDlg(pergunta, plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        PageControl1->setActivePage(tsGeral);
        if (dbeCodigoRE->isEnabled())
            dbeCodigoRE->setFocus();
        frame::aborta();
    }
    Campo(f, "CODIGO_RE").setValue(plat::Value(proximo));
}

// The codes the row shows are stored by their ids; an empty or unknown
// code stores none.
void TF_Entidade2_Funcionario::resolveCodigos() {
    ResolveCodigosPessoa(qryFuncionario);
}

// The account typed by its number, of the row's company or of a company
// that has it as a branch.
void TF_Entidade2_Funcionario::resolveContaContabil() {
    plat::DataSet& f = qryFuncionario;
    // Starts as null and is written in every case that is not refused, so clearing the typed
    // number also clears the stored account id.
    plat::Value conta;
    if (!SemTextoPessoa(Campo(f, "NUMERO_CONTA"))) {
        // The same number may exist both in the row's company and in one that has it as a branch.
        // The CASE sorts the row's own company first, 0 before 1, and LIMIT 1 keeps that one. The
        // company parameter occurs three times in the text and is bound once.
        auto q = consulta(QStringLiteral(
            "SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA,\n"
            "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS POSSUI_FILHOS\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
            " WHERE C.CONTA = CAST(:CONTA AS numeric)\n"
            "   AND (C.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
            "        OR C.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL FI\n"
            "             WHERE FI.CODIGO_EMPRESA_FILIAL = CAST(:CODIGO_EMPRESA AS numeric)))\n"
            " ORDER BY CASE WHEN C.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric) THEN 0 ELSE 1 "
            "END\n"
            " LIMIT 1"));
        q->paramByName(QStringLiteral("CONTA")).setValue(Campo(f, "NUMERO_CONTA").value());
        q->paramByName(QStringLiteral("CODIGO_EMPRESA"))
            .setValue(Campo(f, "CODIGO_EMPRESA").value());
        q->open();
        // A number that matches no account is not refused; the id is stored as null. Only an
        // account that was found can be turned down, for being inactive or for having child
        // accounts.
        if (!q->isEmpty()) {
            if (q->field(1).asInteger() == 0) {
                frame::erro(QStringLiteral("A conta contábil não está ativa !"));
                frame::aborta();
            }
            if (q->field(2).asInteger() > 0) {
                frame::erro(QStringLiteral("A conta contábil não é do último nível !"));
                frame::aborta();
            }
            conta = q->field(0).value();
        }
    }
    Campo(f, "CONTA_CONTABIL").setValue(conta);
}

void TF_Entidade2_Funcionario::checaDeficiencia() {
    plat::DataSet& f = qryFuncionario;
    // Any value but 1 clears the type, so a row whose mark was removed does not keep a leftover
    // one.
    if (Campo(f, "DEFICIENTE_FISICO").asInteger() != 1) {
        Campo(f, "TIPO_DEFICIENCIA").clear();
        return;
    }
    if (SemTextoPessoa(Campo(f, "TIPO_DEFICIENCIA"))) {
        frame::informa(QStringLiteral("Informar o Tipo da Deficiência !"));
        frame::aborta();
    }
}

// USERNAME makes the row someone's rights: only a clerk who may see them
// names or changes that user.
void TF_Entidade2_Funcionario::checaUsername() {
    plat::Field& u = Campo(qryFuncionario, "USERNAME");
    const QString usuario = u.asString().trimmed();
    // A name made only of blanks becomes null, and any other is stored without its outer blanks.
    if (u.isNull() || usuario.isEmpty()) {
        if (!u.isNull())
            u.clear();
    } else {
        u.setValue(usuario);
    }
    // The old name is trimmed as well, so going from "ana " to "ana" is not a change. Clearing the
    // name is one, and so is a different case, since the comparison is exact.
    const QString antes = u.oldValue().isNull() ? QString() : u.oldValue().toString().trimmed();
    if (usuario == antes || PodeVerPermissoes())
        return;
    frame::informa(
        QStringLiteral("Somente quem tem acesso às Permissões pode informar ou alterar "
                       "o usuário do funcionário."));
    PageControl1->setActivePage(tsGeral);
    frame::aborta();
}

void TF_Entidade2_Funcionario::checaSeguradora() {
    const plat::Field& s = Campo(qryFuncionario, "ID_SEGURADORA");
    if (SemTextoPessoa(s))
        return;
    // The id is looked up by itself: the insurer's own id comes back when it exists, and null when
    // it does not.
    if (frame::LookupValue(QStringLiteral("TALDA_FIS.SEGURADORA"), QStringLiteral("ID_SEGURADORA"),
                           QStringLiteral("ID_SEGURADORA"), {}, s.value())
            .isNull()) {
        frame::erro(QStringLiteral("ATENÇÃO! Seguradora não localizada. Por favor verifique."));
        frame::aborta();
    }
}

}  // namespace roles
