/*
 * Lists the companies where the open party has employee rows of type PR and leads from there to
 * the employee screen. Adding and changing both go through mostraTela, which creates that screen,
 * gives it two callbacks into this list, lets the caller load it and shows it modally. Deleting is
 * done here, through the list's own cached updates under a savepoint. The list depends on the
 * party open in the entity detail and is read again after a change, back on the company it was on.
 */
#include "roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"

#include "core/Fmt.h"
#include "db/Savepoint.h"
#include "frame/TelaComum.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Funcionario.h"

namespace roles {

TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;

namespace {

// No company holds this code: the employee screen opens without a row and
// the first entry inserts one for a company still to be chosen.
constexpr qint64 kEmpresaNenhuma = 543281;

}  // namespace

plat::Form* CriaTelaEscolhaEmpresaFuncionario() {
    F_Entidade2_Detalhe_Funcionario_Empresa =
        plat::Form::create<TF_Entidade2_Detalhe_Funcionario_Empresa>(nullptr);
    return F_Entidade2_Detalhe_Funcionario_Empresa;
}

void RegistraTelaEscolhaEmpresaFuncionario() {
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Detalhe_Funcionario_Empresa"),
                                   &CriaTelaEscolhaEmpresaFuncionario);
}

TF_Entidade2_Detalhe_Funcionario_Empresa::TF_Entidade2_Detalhe_Funcionario_Empresa(QWidget* owner)
    : TF_EntryGrid5(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Detalhe_Funcionario_Empresa"));
    setCaption(QStringLiteral("Funcionário"));
    // The two MAX values are taken separately and can come from different rows: employments with
    // code 10 and registration 7, and code 12 and registration 5, give a line with code 12 and
    // registration 7.
    MainTable.sql().setText(QStringLiteral(
        "SELECT F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME,\n"
        "       MAX(F.CODIGO_FUNCIONARIO) AS CODIGO_FUNCIONARIO, MAX(F.CODIGO_RE) AS CODIGO_RE\n"
        "  FROM TALDA_RH.FUNCIONARIO F\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = F.CODIGO_EMPRESA\n"
        " WHERE F.ID_ENTIDADE = :id_entidade AND F.TIPO = 'PR'\n"
        " GROUP BY F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME\n"
        " ORDER BY F.CODIGO_EMPRESA"));
    MainTable.setCachedUpdates(true);
    for (plat::SqlLines* s : {&UPD_MainTable.insertSql(), &UPD_MainTable.modifySql()})
        s->setText(QStringLiteral("/* the list only deletes */"));
    // The line carries the highest employee code, so one employment goes at a time. With codes 10
    // and 12 in a company, 12 is deleted and the line read again stands for 10.
    UPD_MainTable.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO"));

    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns(
        {plat::GridColumn(QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Código"), 70),
         plat::GridColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Empresa"), 380)});
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    Grid = DBGrid1;
    bodyLayout()->addWidget(DBGrid1, 1);

    for (plat::SpeedButton* b : {B_Localiza, B_Filtro, B_Print})
        b->setVisible(false);
    Filtro1->setVisible(false);
    Imprime1->setVisible(false);
    // B_NovoClick is declared without override, unlike the change and delete handlers, so the
    // button is tied to it here.
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    DBGrid1->onDblClick = [this](QWidget&) { B_AlteraClick(); };
    resize(520, 360);
}

TF_Entidade2_Detalhe_Funcionario_Empresa::~TF_Entidade2_Detalhe_Funcionario_Empresa() {
    if (F_Entidade2_Detalhe_Funcionario_Empresa == this)
        F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;
}

qint64 TF_Entidade2_Detalhe_Funcionario_Empresa::entidade() {
    return Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").asInteger();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::FormShow() {
    // The party is set while the query is closed and before the base class's FormShow runs, so
    // that whatever opens the list finds the right parameter.
    MainTable.close();
    MainTable.paramByName(QStringLiteral("id_entidade")).setValue(plat::Value(entidade()));
    TF_EntryGrid5::FormShow();
    plat::Query& e = EntidadeAberta().qryEntidade;
    setCaption(QStringLiteral("Funcionário: ") + Campo(e, "CODIGO_ENTIDADE").asString() +
               QStringLiteral(" - ") + Campo(e, "NOME").asString());
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::FormDestroy() {
    TF_EntryGrid5::FormDestroy();
    if (F_Entidade2_Detalhe_Funcionario_Empresa == this)
        F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;
}

qint64 TF_Entidade2_Detalhe_Funcionario_Empresa::EmpresaAtual() {
    if (!MainTable.active() || MainTable.isEmpty())
        return 0;
    return Campo(MainTable, "CODIGO_EMPRESA").asInteger();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::AtualizaLista() {
    // Taken before the close, because EmpresaAtual answers 0 on a closed query and the position
    // would be lost.
    const qint64 empresa = EmpresaAtual();
    MainTable.close();
    MainTable.paramByName(QStringLiteral("id_entidade")).setValue(plat::Value(entidade()));
    MainTable.open();
    if (empresa)
        MainTable.locate(QStringLiteral("CODIGO_EMPRESA"), {plat::Value(empresa)});
    Ativa_Desativa_Botoes();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::mostraTela(
    const std::function<void(TF_Entidade2_Funcionario&)>& abre) {
    auto* tela = static_cast<TF_Entidade2_Funcionario*>(CriaTelaFuncionario());
    frame::LiberaJanela libera(tela);
    // Both callbacks hold this list by its pointer. That suits a modal screen, which ends before
    // this function does.
    tela->EmpresaDaEscolha = [this] { return EmpresaAtual(); };
    tela->AoFecharEscolha = [this] { AtualizaLista(); };
    try {
        abre(*tela);
        tela->showModal();
    } catch (...) {
        // Reached when loading or showing the screen fails. B_NovoClick closes the list
        // beforehand, so without this the grid would stay empty after the error; the exception
        // then goes on to the caller.
        if (!MainTable.active())
            AtualizaLista();
        throw;
    }
    // AoFecharEscolha may have read the list again already, so only a list that is still closed is
    // opened here.
    if (!MainTable.active())
        AtualizaLista();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_NovoClick() {
    // With the list closed, the EmpresaDaEscolha callback answers 0, not the company of the line
    // that happened to be current.
    MainTable.close();
    mostraTela(
        [this](TF_Entidade2_Funcionario& t) { t.AbreQuery(entidade(), 0, kEmpresaNenhuma); });
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_AlteraClick() {
    if (!MainTable.active() || MainTable.isEmpty())
        return;
    // Copied before the screen opens, since its callbacks can close the list and read it again
    // while it shows.
    const qint64 re = Campo(MainTable, "CODIGO_RE").asInteger();
    const qint64 empresa = Campo(MainTable, "CODIGO_EMPRESA").asInteger();
    mostraTela([&](TF_Entidade2_Funcionario& t) {
        t.AbreQuery(entidade(), re, empresa);
        if (!t.qryFuncionario.isEmpty())
            t.qryFuncionario.edit();
    });
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_ExcluiClick() {
    if (!MainTable.active() || MainTable.isEmpty())
        return;
    // The question is built from the employment itself: the list has no admission date, and its
    // registration number may belong to another row than the one being deleted.
    plat::Query linha;
    linha.sql().setText(
        QStringLiteral("SELECT F.CODIGO_FUNCIONARIO, F.CODIGO_RE, F.DATA_ADMISSAO\n"
                       "  FROM TALDA_RH.FUNCIONARIO F\n"
                       " WHERE F.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO"));
    linha.paramByName(QStringLiteral("CODIGO_FUNCIONARIO"))
        .setValue(Campo(MainTable, "CODIGO_FUNCIONARIO").value());
    linha.open();
    const QDateTime admissao = Campo(linha, "DATA_ADMISSAO").asDateTime();
    const QString pergunta =
        QStringLiteral(
            "Deseja excluir registro?\r\rCódigo: %1\rNúmero Registro: %2\r"
            "Empresa: %3 - %4\rData Admissão: %5")
            .arg(Campo(linha, "CODIGO_FUNCIONARIO").asString(),
                 Campo(linha, "CODIGO_RE").asString(),
                 Campo(MainTable, "CODIGO_EMPRESA").asString(),
                 Campo(MainTable, "RAZAO_SOCIAL").asString(),
                 admissao.isValid() ? plat::fmt::dateToStr(admissao) : QString());
    if (plat::messageDlg(pergunta, plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // Set only after the clerk has agreed. The release is reached when both the removal and its
    // statement succeeded; otherwise the cached deletion is cancelled, so the line is not left
    // half removed, and the error goes on.
    plat::Savepoint marca(frame::db());
    try {
        MainTable.remove();
        MainTable.applyUpdates();
        marca.release();
    } catch (...) {
        MainTable.cancelUpdates();
        throw;
    }
    // The cache is settled only once the database has taken the deletion, and before AtualizaLista
    // closes the query.
    MainTable.commitUpdates();
    AtualizaLista();
}

}  // namespace roles
