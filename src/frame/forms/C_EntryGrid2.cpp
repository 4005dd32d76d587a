#include "frame/forms/C_EntryGrid2.h"

#include "db/Identifier.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Direitos.h"
#include "frame/forms/U_Listagem.h"
#include "frame/forms/U_Preview.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/DBGrid.h"

namespace forms {

namespace {

const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

// Orders the grid's query by the clicked column: the text from the order
// marker on is cut off (a text without one is wrapped as a derived table),
// then the marker and the order line go at the end. Toggling turns an
// ascending order by the same field into a descending one. Returns the
// query and the quoted field, or null when the grid has no such field.
plat::Query* ordenaPorTitulo(plat::DBGrid& grid, const plat::GridColumn& column, bool alterna,
                             QString& campo) {
    auto* query = dynamic_cast<plat::Query*>(grid.dataSet());
    plat::Field* f = query ? query->findField(column.fieldName) : nullptr;
    if (!f)
        return nullptr;
    campo = plat::quoteIdentifier(f->fieldName());
    QString text = query->sql().text();
    const QString ordem = QStringLiteral("ORDER BY ") + campo;
    QString direcao;
    if (alterna) {
        direcao = text.contains(ordem + QStringLiteral(" ASC /* ORDER ASC */"))
                      ? QStringLiteral(" DESC /* ORDER DESC */")
                      : QStringLiteral(" ASC /* ORDER ASC */");
    }
    const qsizetype at = text.indexOf(kOrderMarker);
    text =
        at >= 0 ? text.left(at) : QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") X");
    plat::WaitCursor wait;
    query->close();
    query->sql().setText(text + QLatin1Char('\n') + kOrderMarker + QLatin1Char('\n') + ordem +
                         direcao);
    query->open();
    return query;
}

}  // namespace

// ---------------------------------------------------------------- BarraLista

void BarraLista::montaBarraLista(TF_Global_Form& form, const QString& sairHint) {
    plat::ToolBar* bar = form.ToolBar1;
    B_Novo = bar->insertButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                               QStringLiteral("Cria um novo registro"), nullptr);
    B_Altera = bar->insertButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                 QStringLiteral("Altera o registro corrente"), nullptr);
    B_Exclui = bar->insertButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                 QStringLiteral("Exclui o registro corrente"), nullptr);
    B_Filtro = bar->insertButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"),
                                 QStringLiteral("Filtra os dados"), nullptr);
    B_Print = bar->insertButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                                QStringLiteral("Imprime relatório de conferência"), nullptr);
    B_Print->setEnabled(false);
    B_Sair =
        bar->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), sairHint, nullptr);
    B_Sair->onClick = [&form](QWidget&) { form.closeForm(); };
    B_Altera->onClick = [this](QWidget&) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QWidget&) { B_ExcluiClick(); };
    B_Filtro->onClick = [this](QWidget&) { B_FiltroClick(); };
    B_Print->onClick = [this](QWidget&) { B_PrintClick(); };

    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), &form);
    auto item = [this](const char* name, const char* caption, const char* shortCut,
                       plat::SpeedButton* button) {
        return PopupMenu1->addItem(QString::fromUtf8(name), QString::fromUtf8(caption),
                                   QString::fromUtf8(shortCut), [button] { button->click(); });
    };
    Novo1 = item("Novo1", "&Novo", "Ins", B_Novo);
    Altera1 = item("Altera1", "&Altera", "Alt+Enter", B_Altera);
    Exclui1 = item("Exclui1", "&Exclui", "Ctrl+Del", B_Exclui);
    Filtro1 = item("Filtro1", "&Filtro", "Ctrl+F", B_Filtro);
    Imprime1 = item("Imprime1", "&Imprime", "Ctrl+P", B_Print);
    Sair1 = item("Sair1", "&Sair", "Alt+F4", B_Sair);
    Permisses1 = PopupMenu1->addItem(QStringLiteral("Permisses1"), QStringLiteral("Permissões"));
    form.setPopupMenu(PopupMenu1);
}

void BarraLista::leDireitos() {
    const Direitos d = LeDireitos();
    NO_Insert = d.noInsert;
    NO_Update = d.noUpdate;
    NO_Delete = d.noDelete;
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
}

namespace {

void mostraListagem(TF_Relatorio_Default& listagem, const QString& titulo) {
    listagem.title = titulo;
    listagem.QRLabel1->caption = titulo;
    TF_Preview::Mostra(listagem);
}

}  // namespace

void BarraLista::imprimeListagem(const QString& titulo, bool classicoPrimeiro) {
    if (Grid && classicoPrimeiro) {
        TF_Listagem classica;
        classica.CriaRelatorio(*Grid);
        mostraListagem(classica, titulo);
        return;
    }
    TF_Listagem5 nova;
    if (Grid)
        nova.CriaRelatorio(*Grid);
    else if (cxGridTV)
        nova.CriaRelatorio(*cxGridTV);
    else if (cxGridBandTV)
        nova.CriaRelatorio(*cxGridBandTV);
    else
        return;
    mostraListagem(nova, titulo);
}

// ---------------------------------------------------------------- TF_EntryGrid2

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner) : TF_Global_Form(owner) {
    montaBarraLista(*this, QStringLiteral("Fechar a tela"));
    setKeyPreview(true);
}

void TF_EntryGrid2::FormShow() {
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    plat::Application::instance().processMessages();
    leDireitos();
    if (MainTable)
        MainTable->open();
}

void TF_EntryGrid2::FormDestroy() {
    if (MainTable)
        MainTable->close();
}

void TF_EntryGrid2::FormKeyPress(QChar& key) {
    // Enter moves on everywhere, grids included.
    if (key != QChar(13))
        return;
    QWidget* focused = activeControl();
    key = QChar();
    selectNext(focused);
}

void TF_EntryGrid2::B_FiltroClick() {
    filtra(nullptr);
}

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) {
    filtra(&Condicao);
}

void TF_EntryGrid2::filtra(const QString* condicaoExtra) {
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (!MainTableFiltro)
        return;
    plat::Query& query = *MainTableFiltro;
    const QString anterior = query.sql().text();
    auto* dialogo = plat::Form::create<TF_FiltroGlobal>(this);
    dialogo->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo->MemoWhere->setText(ULTIMO_CRITERIO_Filtro);
    dialogo->CONDICAO_EXTRA = condicaoExtra ? *condicaoExtra : ULTIMA_CONDICAO_EXTRA;
    dialogo->ListFieldOrderSelect->setItems(ItensVirgulas(ULTIMO_ORDER_BY_Filtro));
    QString sql;
    std::vector<ParametroFiltro> parametros;
    QString criterio, ordem, extra;
    try {
        sql = dialogo->Filtro(query, condicaoExtra != nullptr);
        parametros = dialogo->ParametersValues;
        criterio = dialogo->MemoWhere->text();
        ordem = TextoVirgulas(dialogo->ListFieldOrderSelect->items());
        extra = dialogo->CONDICAO_EXTRA;
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
    if (sql.toLower() == anterior.toLower())
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (condicaoExtra)
        ULTIMA_CONDICAO_EXTRA = extra;
    plat::WaitCursor wait;
    query.close();
    // The criterion is typed by the user: the statement may read, never write.
    query.setReadOnlyStatement(true);
    query.sql().setText(sql);
    for (const ParametroFiltro& p : parametros) {
        if (plat::Param* param = query.params().find(p.name)) {
            param->setDataType(p.dataType);
            param->setValue(p.value);
        }
    }
    query.open();
}

void TF_EntryGrid2::B_PrintClick() {
    imprimeListagem(QStringLiteral("Listagem ") + caption(), true);
}

void TF_EntryGrid2::OnCliqueTitulo(plat::DBGrid& grid, const plat::GridColumn& column) {
    QString campo;
    plat::Query* query = ordenaPorTitulo(grid, column, true, campo);
    if (query && query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = campo;
}

void TF_EntryGrid2::montaGradeLista(plat::DBGrid* grid, plat::DataSource* ds) {
    grid->setReadOnly(true);
    grid->setDataSource(ds);
    grid->onTitleClick = [this](plat::DBGrid& g, const plat::GridColumn& c) {
        OnCliqueTitulo(g, c);
    };
    grid->onDblClick = [this](QWidget&) { B_Altera->click(); };
    bodyLayout()->addWidget(grid, 1);
}

void CliqueTituloColuna(plat::DBGrid& grid, const plat::GridColumn& column) {
    QString campo;
    plat::Query* query = ordenaPorTitulo(grid, column, false, campo);
    auto* lista = dynamic_cast<TF_EntryGrid2*>(grid.window());
    if (query && lista && query == lista->MainTableFiltro)
        lista->ULTIMO_ORDER_BY_Filtro = campo;
}

void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    // The row is copied in and "saved" through a statement that writes
    // nothing, so the cache takes the database's values as unchanged ones.
    plat::UpdateSql* update = MainTable->updateObject();
    const QStringList modify = update ? update->modifySql().lines() : QStringList();
    if (update)
        update->modifySql().setText(QStringLiteral("/* a linha foi relida: nada a gravar */"));
    auto restaura = [&] {
        if (update)
            update->modifySql().setLines(modify);
    };
    try {
        plat::Query linha(QStringLiteral("Data_Base"));
        linha.sql().setLines(
            {QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro + QStringLiteral(" ) X"),
             QStringLiteral(" WHERE ") +
                 plat::quoteIdentifier(MainTable->fieldByName(pChaveUnica).fieldName()) +
                 QStringLiteral(" = :pChaveUnica")});
        for (int i = 0; i < linha.params().count(); ++i) {
            plat::Param& p = linha.params()[i];
            if (p.name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
                const plat::Field& chave = MainTable->fieldByName(pChaveUnica);
                p.setDataType(chave.dataType());
                p.setValue(chave.value());
            } else if (i < MainTable->params().count()) {
                p.setDataType(MainTable->params()[i].dataType());
                p.setValue(MainTable->params()[i].value());
            }
        }
        linha.open();
        if (!linha.isEmpty()) {
            MainTable->edit();
            for (int i = 0; i < MainTable->fieldCount() && i < linha.fieldCount(); ++i)
                MainTable->field(i).setValue(linha.field(i).value());
            MainTable->applyUpdates();
            MainTable->commitUpdates();
        }
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

// ---------------------------------------------------------------- comma text

QString TextoVirgulas(const QStringList& items) {
    QStringList out;
    for (QString item : items) {
        const bool aspas =
            item.isEmpty() || std::any_of(item.begin(), item.end(), [](QChar c) {
                return c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"');
            });
        if (aspas)
            item = QLatin1Char('"') + item.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                   QLatin1Char('"');
        out << item;
    }
    return out.join(QLatin1Char(','));
}

QStringList ItensVirgulas(const QString& text) {
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto pulaBrancos = [&] {
        while (i < n && text[i] <= QLatin1Char(' '))
            ++i;
    };
    pulaBrancos();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            for (++i; i < n; ++i) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i];
            }
        } else {
            while (i < n && text[i] > QLatin1Char(' ') && text[i] != QLatin1Char(','))
                item += text[i++];
        }
        out << item;
        pulaBrancos();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            pulaBrancos();
        }
    }
    return out;
}

}  // namespace forms
