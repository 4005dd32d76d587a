/*
 * Shows the companies and the subordinates linked to an employee in two read-only lists and
 * handles adding and deleting links. The constructor sets the queries and builds both tabs with
 * the same routine; Abre then binds the employee and fills them. Additions go through separate
 * forms, while deletions run their own SQL after a confirmation. Since neither path edits the list
 * queries, each list is closed and opened again through reabre, which also refreshes the delete
 * buttons.
 */
#include "roles/U_Entidade2_Funcionario_Vinculos.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "roles/U_Entidade2_Funcionario_Empresa.h"
#include "roles/U_Entidade2_Funcionario_Subordinado.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

namespace roles {

namespace {

// The SQL must hold two parameters: :CODIGO_FUNCIONARIO and one whose name is the text in chave.
// The statement runs on a query of its own, so the caller has to reread its list afterwards.
void excluiVinculo(const QString& sql, const plat::Value& funcionario, const char* chave,
                   const plat::Value& valor) {
    plat::Query q;
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(funcionario);
    q.paramByName(QString::fromLatin1(chave)).setValue(valor);
    q.execSql();
}

// Any answer other than yes, such as closing the box, counts as a refusal.
bool confirmaExclusaoVinculo(const QString& nome) {
    return plat::messageBox(QStringLiteral("Deseja excluir esta linha (%1)?").arg(nome.trimmed()),
                            QStringLiteral("Mensagem"), plat::MsgType::Confirmation,
                            plat::Btn::YesNo) == plat::mrYes;
}

// Titles are decoded as UTF-8 because some carry accents, such as "Razão Social"; field names are
// plain ASCII.
plat::GridColumn colunaVinculo(const char* campo, const char* titulo, int largura) {
    return plat::GridColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
}

}  // namespace

VinculosFuncionario::VinculosFuncionario(TF_Entidade2_Funcionario& tela,
                                         plat::TabSheet* abaEmpresas,
                                         plat::TabSheet* abaSubordinados)
    : tela_(tela) {
    qryFuncEmpresa.setName(QStringLiteral("qryFuncEmpresa"));
    qryFuncEmpresa.sql().setText(QStringLiteral(
        "SELECT FE.SEQUENCIAL_FUNCIONARIO_EMPRESA, FE.CODIGO_FUNCIONARIO, FE.CODIGO_EMPRESA,\n"
        "       E.RAZAO_SOCIAL, E.CGC\n"
        "  FROM TALDA_RH.FUNCIONARIO_EMPRESA FE\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = FE.CODIGO_EMPRESA\n"
        " WHERE FE.CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
        " ORDER BY FE.CODIGO_EMPRESA"));
    qryFuncSubordinado.setName(QStringLiteral("qryFuncSubordinado"));
    qryFuncSubordinado.sql().setText(QStringLiteral(
        "SELECT S.SEQUENCIAL_SUBORDINADO, S.CODIGO_FUNCIONARIO, S.CODIGO_SUBORDINADO,\n"
        "       S.APROVACAO_TITULO, F.NOME, F.USERNAME\n"
        "  FROM TALDA_RH.FUNCIONARIO_SUBORDINADO S\n"
        "  JOIN TALDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = S.CODIGO_SUBORDINADO\n"
        " WHERE S.CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
        " ORDER BY F.NOME, S.SEQUENCIAL_SUBORDINADO"));
    // monta fills the pointers passed by reference, so the columns and click handlers can only be
    // set after it returns.
    monta(abaEmpresas, grdEmpresa, &dsFuncEmpresa, sbAdicionaEmpresa, sbModificaEmpresa,
          sbExcluiEmpresa, "Empresa");
    grdEmpresa->setColumns({colunaVinculo("CODIGO_EMPRESA", "Empresa", 70),
                            colunaVinculo("RAZAO_SOCIAL", "Razão Social", 320),
                            colunaVinculo("CGC", "CNPJ", 150)});
    sbAdicionaEmpresa->onClick = [this](QWidget&) { AdicionaEmpresa(); };
    sbExcluiEmpresa->onClick = [this](QWidget&) { ExcluiEmpresa(); };
    monta(abaSubordinados, grdSubordinado, &dsFuncSubordinado, sbAdicionaSubordinado,
          sbModificaSubordinado, sbExcluiSubordinado, "Subordinado");
    grdSubordinado->setColumns({colunaVinculo("CODIGO_SUBORDINADO", "Código", 80),
                                colunaVinculo("NOME", "Nome", 320),
                                colunaVinculo("USERNAME", "User name", 120)});
    sbAdicionaSubordinado->onClick = [this](QWidget&) { AdicionaSubordinado(); };
    sbExcluiSubordinado->onClick = [this](QWidget&) { ExcluiSubordinado(); };
}

// The name completes each control's object name: "Empresa" gives sbAdicionaEmpresa,
// sbModificaEmpresa, sbExcluiEmpresa and grdEmpresa.
void VinculosFuncionario::monta(plat::TabSheet* aba, plat::DBGrid*& grade, plat::DataSource* ds,
                                plat::SpeedButton*& adiciona, plat::SpeedButton*& modifica,
                                plat::SpeedButton*& exclui, const char* nome) {
    auto* linhas = new QVBoxLayout(aba);
    auto* botoes = new QHBoxLayout;
    const QString n = QString::fromLatin1(nome);
    adiciona =
        new plat::SpeedButton(QStringLiteral("sbAdiciona") + n, QStringLiteral("&Adiciona"), aba);
    modifica =
        new plat::SpeedButton(QStringLiteral("sbModifica") + n, QStringLiteral("&Modifica"), aba);
    exclui = new plat::SpeedButton(QStringLiteral("sbExclui") + n, QStringLiteral("&Exclui"), aba);
    modifica->setEnabled(false);
    for (auto* b : {adiciona, modifica, exclui})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linhas->addLayout(botoes);
    grade = new plat::DBGrid(QStringLiteral("grd") + n, aba);
    grade->setReadOnly(true);
    grade->setDataSource(ds);
    linhas->addWidget(grade, 1);
}

// Both lists share the same parameter name, so one loop serves them. Each is closed first, since
// the new employee only takes effect when the query is opened again.
void VinculosFuncionario::Abre(const plat::Value& codigoFuncionario) {
    codigo_ = codigoFuncionario;
    for (plat::Query* q : {&qryFuncEmpresa, &qryFuncSubordinado}) {
        q->close();
        q->paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(codigoFuncionario);
        q->open();
    }
    AtualizaBotoes();
}

void VinculosFuncionario::Fecha() {
    qryFuncEmpresa.close();
    qryFuncSubordinado.close();
}

// The employee code is taken from the screen at this moment, not from the last Abre, so a person
// stored in between is covered.
void VinculosFuncionario::reabre(plat::Query& q, const char* chave, const plat::Value& valor) {
    q.close();
    q.paramByName(QStringLiteral("CODIGO_FUNCIONARIO")).setValue(tela_.CodigoFuncionario());
    q.open();
    // Without a key, or with one that is not in the list, the cursor goes to the last line. The
    // whole list must be fetched first for the count to be complete: five rows give index 4. An
    // empty list is skipped, as its index would be -1.
    if (valor.isNull() || !q.locate(QString::fromLatin1(chave), {valor})) {
        q.fetchAll();
        if (!q.isEmpty())
            q.gotoBookmark(q.bookmarkAt(q.fetchedCount() - 1));
    }
    AtualizaBotoes();
}

void VinculosFuncionario::AtualizaGridEmpresa(const plat::Value& sequencial) {
    reabre(qryFuncEmpresa, "SEQUENCIAL_FUNCIONARIO_EMPRESA", sequencial);
}

void VinculosFuncionario::AtualizaGridSubordinados(const plat::Value& sequencial) {
    reabre(qryFuncSubordinado, "SEQUENCIAL_SUBORDINADO", sequencial);
}

// For a dismissed employee the buttons are left exactly as they are, neither enabled nor disabled.
// Otherwise each delete button needs an open list with at least one row, and the one for
// subordinates also needs an active entity.
void VinculosFuncionario::AtualizaBotoes() {
    if (!tela_.DemissaoVazia())
        return;
    sbExcluiEmpresa->setEnabled(qryFuncEmpresa.active() && !qryFuncEmpresa.isEmpty());
    sbExcluiSubordinado->setEnabled(qryFuncSubordinado.active() && !qryFuncSubordinado.isEmpty() &&
                                    TelaPapel::EntidadeAtiva());
}

void VinculosFuncionario::AdicionaEmpresa() {
    if (!tela_.LinhaExiste())
        tela_.qryFuncionario.edit();
    // The employee's own company has to be filled in before others are permitted; if not, the
    // warning is shown, the field gets the focus and no form opens.
    if (Campo(tela_.qryFuncionario, "CODIGO_EMPRESA").isNull()) {
        plat::messageBox(QStringLiteral("Preencha o campo código da empresa."),
                         QStringLiteral("Campo não preenchido!"), plat::MsgType::Warning,
                         plat::Btn::Ok);
        tela_.FocaEmpresa();
        return;
    }
    TF_Entidade2_Funcionario_Empresa::Adiciona(&tela_, tela_);
}

// The tests run from left to right, so the question is asked only when there is a current row to
// name.
void VinculosFuncionario::ExcluiEmpresa() {
    if (!qryFuncEmpresa.active() || qryFuncEmpresa.isEmpty() ||
        !confirmaExclusaoVinculo(Campo(qryFuncEmpresa, "RAZAO_SOCIAL").asString()))
        return;
    try {
        excluiVinculo(
            QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO_EMPRESA\n"
                           " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
                           "   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)"),
            Campo(qryFuncEmpresa, "CODIGO_FUNCIONARIO").value(), "CODIGO_EMPRESA",
            Campo(qryFuncEmpresa, "CODIGO_EMPRESA").value());
    } catch (...) {
        // A failed delete also rereads the list, so it shows what the database holds, and the
        // error then goes on to the caller. The empty value sends the cursor to the last line.
        AtualizaGridEmpresa({});
        throw;
    }
    AtualizaGridEmpresa({});
}

void VinculosFuncionario::AdicionaSubordinado() {
    // A link refers to a stored employee, so the person is saved first and a refusal ends the
    // addition.
    if (!tela_.GravaPessoa())
        return;
    auto* f = plat::Form::create<TF_Entidade2_Funcionario_Subordinado>(&tela_);
    F_Entidade2_Funcionario_Subordinado = f;
    // Held from before PreparaDetalhe so that the form is released when this method ends, even if
    // opening the links raises.
    frame::LiberaJanela libera(f);
    f->PreparaDetalhe(tela_.CodigoFuncionario(), true);
    // No reread follows: the form's own save refreshes the list through the employee screen.
    f->showModal();
}

void VinculosFuncionario::ExcluiSubordinado() {
    if (!qryFuncSubordinado.active() || qryFuncSubordinado.isEmpty() ||
        !confirmaExclusaoVinculo(Campo(qryFuncSubordinado, "NOME").asString()))
        return;
    // The link is matched by the pair of employee and subordinate, not by its sequence number.
    excluiVinculo(
        QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO_SUBORDINADO\n"
                       " WHERE CODIGO_FUNCIONARIO = CAST(:CODIGO_FUNCIONARIO AS numeric)\n"
                       "   AND CODIGO_SUBORDINADO = CAST(:CODIGO_SUBORDINADO AS numeric)"),
        Campo(qryFuncSubordinado, "CODIGO_FUNCIONARIO").value(), "CODIGO_SUBORDINADO",
        Campo(qryFuncSubordinado, "CODIGO_SUBORDINADO").value());
    AtualizaGridSubordinados({});
}

}  // namespace roles
