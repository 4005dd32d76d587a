#include "frame/forms/C_EntryGrid5.h"

#include "frame/U_DataModule_Library.h"
#include "frame/forms/C_Consult_Form5.h"
#include "frame/forms/C_FiltroGlobal2.h"
#include "ui/Application.h"
#include "ui/DBGrid.h"
#include "ui/GridView.h"

namespace forms {

namespace {

// Empties the target and appends the source's rows, field by field in order.
void copiaCriterios(plat::DataSet& origem, plat::DataSet& destino) {
    destino.close();
    destino.open();
    for (origem.first(); !origem.eof(); origem.next()) {
        destino.append();
        for (int i = 0; i < origem.fieldCount() && i < destino.fieldCount(); ++i)
            destino.field(i).setValue(origem.field(i).value());
        destino.post();
    }
}

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner)
    : TF_Global_Form5(owner),
      MainTable(QStringLiteral("Data_Base")),
      DS_MainTable(&MainTable),
      Q_Criterio_Filtro2(QStringLiteral("Data_base")) {
    montaBarraLista(*this, QStringLiteral("Fechar a janela"));
    B_Localiza = ToolBar1->insertButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                        QStringLiteral("Localiza um registro"), B_Sair);
    B_Pesquisa_Principal = ToolBar1->insertButton(QStringLiteral("B_Pesquisa_Principal"),
                                                  QStringLiteral("&Pesquisa"), QString(), B_Sair);
    B_Pesquisa_Principal->setVisible(false);
    B_Localiza->onClick = [this](QWidget&) { B_LocalizaClick(); };

    MainTable.setName(QStringLiteral("MainTable"));
    MainTable.setUpdateObject(&UPD_MainTable);
    auto botoes = [this](plat::DataSet&) { Ativa_Desativa_Botoes(); };
    MainTable.afterOpen = botoes;
    MainTable.afterPost = botoes;
    MainTable.afterDelete = botoes;

    Q_Criterio_Filtro2.setName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2.sql().setLines(
        {QStringLiteral("select  rpad(' ',2) conector,"), QStringLiteral("rpad(' ',30) campo,"),
         QStringLiteral("rpad(' ',15) operador,"), QStringLiteral("rpad(' ',40) valor1,"),
         QStringLiteral("rpad(' ',40) valor2"), QStringLiteral("from dual"),
         QStringLiteral("where 1 = 0")});
    for (plat::SqlLines* s :
         {&Upd_Criterio.insertSql(), &Upd_Criterio.modifySql(), &Upd_Criterio.deleteSql()})
        s->setText(QStringLiteral("/* os critérios ficam na memória */"));
    Q_Criterio_Filtro2.setUpdateObject(&Upd_Criterio);

    siLang_F_EntryGrid5 = std::make_unique<plat::Translator>(
        frame::DataModule_Library ? &frame::DataModule_Library->siLangDispatcher_Main : nullptr,
        this);
    siLang_F_EntryGrid5->addString(
        QStringLiteral("IDS_0"),
        {QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report")});
    setKeyPreview(true);
}

TF_EntryGrid5::~TF_EntryGrid5() {
    // The children's grids go before the data source they are linked to.
    delete body();
}

void TF_EntryGrid5::FormShow() {
    Q_Criterio_Filtro2.open();
    plat::Application::instance().processMessages();
    leDireitos();
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(plat::CloseAction&) {
    Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::FormDestroy() {
    MainTable.close();
}

void TF_EntryGrid5::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, false);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->setEnabled(!NO_Insert);
    const bool temLinha = MainTable.active() && !MainTable.isEmpty();
    for (plat::SpeedButton* b : {B_Altera, B_Print, B_Exclui}) {
        if (!b->isHidden())
            b->setEnabled(temLinha && (b != B_Exclui || !NO_Delete));
    }
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick() {
    defocusControl();
}

void TF_EntryGrid5::B_FiltroClick() {
    auto* dialogo = plat::Form::create<TF_FiltroGlobal2>(this);
    try {
        Q_Criterio_Filtro2.open();
        copiaCriterios(Q_Criterio_Filtro2, *dialogo->Q_Criterio);
        dialogo->Filtro(MainTable);
        if (dialogo->OK)
            copiaCriterios(*dialogo->Q_Criterio, Q_Criterio_Filtro2);
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
}

void TF_EntryGrid5::B_PrintClick() {
    imprimeListagem(siLang_F_EntryGrid5->str(QStringLiteral("IDS_0")) + caption(), false);
}

void TF_EntryGrid5::CliqueTitulo(plat::DBGrid& grid, const plat::GridColumn& column) {
    auto* query = dynamic_cast<plat::Query*>(grid.dataSet());
    plat::Field* f = query ? query->findField(column.fieldName) : nullptr;
    if (f)
        OrdenaPorCampo(*query, f->fieldName(), QString(), true);
}

void TF_EntryGrid5::CliqueTituloCxGrid(plat::GridView& view, const plat::GridViewColumn&) {
    const int coluna = view.focusedColumn();
    auto* query = dynamic_cast<plat::Query*>(view.dataSet());
    plat::Field* f = coluna >= 0 ? view.fieldOf(coluna) : nullptr;
    if (!query || !f)
        return;
    const bool ascendente = view.column(coluna).sortOrder == plat::SortOrder::Ascending;
    OrdenaPorCampo(*query, f->fieldName(),
                   ascendente ? QStringLiteral("DESC") : QStringLiteral("ASC"), true);
}

}  // namespace forms
