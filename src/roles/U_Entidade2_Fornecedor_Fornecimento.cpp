/*
 * Runs a supplier's tab of two linked grids: family/group pairs above, and the supplier's
 * materials for the current pair below. Each grid is fed by its own query and data source. An
 * event on the upper source reopens the lower query with the current pair's codes, and the button
 * states are then worked out again from the rows and the read-only flag. Edits go through modal
 * forms that receive this object, while deletions and the bulk inclusion run SQL here. Both paths
 * end by reopening a query and locating a row, so keys must be read before the query closes.
 */
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>
#include <vector>

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "db/Param.h"
#include "frame/TelaComum.h"
#include "frame/forms/C_DetailGrid2.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "roles/U_Entidade2_Fornecedor_Grupo.h"
#include "roles/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "roles/U_Entidade2_Fornecedor_Material.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/Menus.h"

namespace roles {

namespace {

// The LEFT JOINs keep a pair on the grid even when its family or group name is not found; the
// description is then null. A group is matched on family and group code together, because the
// group code alone is not taken as unique.
const QString kSqlGrupoFornecedor = QStringLiteral(
    "SELECT GF.CODIGO_FORNECEDOR, GF.CODIGO_FAMILIA, F.NOME AS DESCRICAO_FAMILIA,\n"
    "       GF.CODIGO_GRUPO, G.NOME AS DESCRICAO_GRUPO\n"
    "  FROM TALDA_MAT.GRUPO_FORNECEDOR GF\n"
    "  LEFT JOIN TALDA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = GF.CODIGO_FAMILIA\n"
    "  LEFT JOIN TALDA_MAT.GRUPO G\n"
    "         ON G.CODIGO_FAMILIA = GF.CODIGO_FAMILIA AND G.CODIGO_GRUPO = GF.CODIGO_GRUPO\n"
    " WHERE GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
    " ORDER BY GF.CODIGO_FAMILIA, GF.CODIGO_GRUPO");

// Takes three parameters, all filled by reabreMaterial. A null in any of them makes its comparison
// match nothing in SQL, so the grid comes up empty when there is no current pair.
const QString kSqlMaterialFornecedor = QStringLiteral(
    "SELECT V.CODIGO_FORNECEDOR, V.CODIGO_MATERIAL, V.NOME_MATERIAL,\n"
    "       V.CODIGO_MATERIAL_FORNECEDOR, V.DESCRICAO, V.CODIGO_UNIDADE_MEDIDA\n"
    "  FROM TALDA_MAT.V_MATERIAL_FORNECEDOR V\n"
    " WHERE V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
    "   AND V.CODIGO_FAMILIA_MATERIAL = :CODIGO_FAMILIA\n"
    "   AND V.CODIGO_GRUPO_MATERIAL = :CODIGO_GRUPO\n"
    " ORDER BY V.CODIGO_MATERIAL");

// The materials of the family and group the supplier does not have yet.
const QString kCondicaoFaltantes = QStringLiteral(
    "  FROM TALDA_MAT.MATERIAL M\n"
    " WHERE M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO\n"
    "   AND NOT EXISTS (SELECT 1 FROM TALDA_MAT.MATERIAL_FORNECEDOR X\n"
    "                    WHERE X.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
    "                      AND X.CODIGO_MATERIAL = M.CODIGO_MATERIAL)");

plat::Value valorAba(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return {};
    return plat::Value(v.toDouble());
}

// The way back from a field to a QVariant. Text is kept as text so that campoGrupo can also fetch
// descriptions; every other non-null type becomes a double, so code 42 comes out as 42.0 and
// valorAba accepts it again.
QVariant varianteAba(const plat::Value& v) {
    switch (v.type()) {
        case plat::Value::Type::Null:
            return {};
        case plat::Value::Type::Text:
            return QVariant(v.toString());
        default:
            return QVariant(v.toDouble());
    }
}

// The object name is read as Latin-1, but the caption and hint as UTF-8, since those carry
// accented letters.
plat::SpeedButton* botaoAba(const char* nome, const char* texto, const char* dica, QWidget* pai) {
    auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), pai);
    b->setHint(QString::fromUtf8(dica));
    return b;
}

// One menu entry and the button it stands for. The button must already exist when the entry is
// built, because its pointer is copied into the menu's action.
struct ItemMenu {
    const char* nome;
    const char* texto;
    const char* atalho;
    plat::SpeedButton* botao;
};

// A grid's menu does what its buttons do, while they are enabled.
void itensDoMenu(plat::PopupMenu* menu, std::initializer_list<ItemMenu> itens) {
    for (const ItemMenu& i : itens)
        menu->addItem(QString::fromLatin1(i.nome), QString::fromUtf8(i.texto),
                      QString::fromLatin1(i.atalho), [b = i.botao] {
                          // The state is read when the entry is chosen, not when the menu is
                          // built, so one rule in AtualizaBotoesFornecimento governs both button
                          // and menu. The lambda holds its own copy of the pointer because the
                          // item list is gone by then.
                          if (b->isEnabled())
                              b->click();
                      });
}

// Runs a statement whose first column is a count and returns it as an int. Database errors pass to
// the caller.
int contagemAba(const QString& sql, const std::vector<std::pair<QString, plat::Value>>& valores) {
    plat::Query q;
    q.sql().setText(sql);
    for (const auto& [nome, v] : valores) {
        // A name the statement does not use is skipped, so one list of keys can serve several
        // statements, such as the count in sbInsMaterialClick that has no supplier condition.
        if (plat::Param* p = q.params().find(nome))
            p->setValue(v);
    }
    q.open();
    return int(q.field(0).value().toInt());
}

}  // namespace

// A grid's search box: a chooser of the column (chosen from its list only)
// and a text that moves the grid to the first row whose column begins with
// it, any case; a code column takes digits only.
class AbaFornecimento::Pesquisa {
  public:
    // Holds bare pointers, so the title and field name must outlive the search box; the callers
    // pass string literals. The flag codigo turns on the digits-only filter.
    struct Coluna {
        const char* titulo;
        const char* campo;
        bool codigo;
    };
    // Wires the two controls to the data set. The handlers capture this, and the data set is held
    // by reference, so both must still exist whenever a handler runs.
    Pesquisa(plat::ComboBox* escolha, plat::Edit* texto, plat::DataSet& dados,
             std::vector<Coluna> colunas)
        : escolha_(escolha), texto_(texto), dados_(dados), colunas_(std::move(colunas)) {
        QStringList itens;
        for (const Coluna& c : colunas_)
            itens << QString::fromUtf8(c.titulo);
        escolha_->setItems(itens);
        escolha_->setDropDownList(true);
        escolha_->setItemIndex(0);
        // Replacing the key with a null character drops what was typed, leaving the list as the
        // way to choose.
        escolha_->onKeyPress = [](QWidget&, QChar& key) { key = QChar(); };
        // Qt emits activated when the user picks an item, not when code sets the index, so
        // reinicia does not move the focus. The text box is the connection's context, which ends
        // the connection with it.
        QObject::connect(escolha_, &QComboBox::activated, texto_, [this](int) {
            if (texto_->isEnabled())
                texto_->setFocus();
        });
        texto_->onKeyPress = [this](QWidget&, QChar& key) {
            // Character 8 is backspace; without this exception a digit typed by mistake in a code
            // column could not be erased. The column is looked up at each key, so the filter
            // follows the chooser.
            if (coluna().codigo && key != QChar(8) && !key.isDigit())
                key = QChar();
        };
        // The search runs again at every change of the text, so the grid moves as the clerk types.
        texto_->onChange = [this](QWidget&) { procura(); };
    }
    void reinicia() { escolha_->setItemIndex(0); }

  private:
    const Coluna& coluna() const {
        const int i = escolha_->itemIndex();
        // An index outside the list falls back to the first column: with four columns, both -1 and
        // 4 give 0.
        return colunas_[size_t(i < 0 || i >= int(colunas_.size()) ? 0 : i)];
    }
    // Scans the loaded rows in their current order and stops at the first match. When nothing
    // matches, the grid stays where it was.
    void procura() {
        const QString texto = texto_->text();
        if (texto.isEmpty() || !dados_.active() || dados_.isEmpty())
            return;
        const plat::Field* f = dados_.findField(QString::fromLatin1(coluna().campo));
        if (!f || f->index() < 0)
            return;
        const int linhas = dados_.recordCount();
        for (int r = 0; r < linhas; ++r) {
            // Codes are compared as text, so this is a prefix match and not a numeric one: typing
            // 12 over the codes 7, 112, 120 skips the first two and stops at r = 2.
            if (dados_.valueAt(r, f->index()).toString().startsWith(texto, Qt::CaseInsensitive)) {
                // Rows are read from 0 but record numbers start at 1, so the match at r = 2
                // becomes record 3.
                dados_.setRecNo(r + 1);
                return;
            }
        }
    }

    plat::ComboBox* escolha_;
    plat::Edit* texto_;
    plat::DataSet& dados_;
    std::vector<Coluna> colunas_;
};

// Builds the tab without opening any query; Abre does that. The SQL must be set before anything
// fills a parameter, and the controls must exist before the listeners are attached, since those
// enable and disable buttons.
AbaFornecimento::AbaFornecimento(QWidget* pagina, FornecedorDaAba& fornecedor)
    : pagina_(pagina), fornecedor_(fornecedor) {
    qryGrupoFornecedor.setName(QStringLiteral("qryGrupoFornecedor"));
    qryGrupoFornecedor.sql().setText(kSqlGrupoFornecedor);
    qryMaterialFornecedor.setName(QStringLiteral("qryMaterialFornecedor"));
    qryMaterialFornecedor.sql().setText(kSqlMaterialFornecedor);

    auto* coluna = new QVBoxLayout(pagina);
    // Both calls must come before the loop below, which copies the control pointers they assign.
    montaFamiliaGrupo(pagina);
    montaMaterial(pagina);
    // Lays out each grid the same way: a line with the buttons on the left and the search on the
    // right, then the grid underneath.
    for (auto [botoes, escolha, texto, grade] :
         {std::tuple{std::vector<QWidget*>{sbInsFamiliaGrupo, sbEditFamiliaGrupo, sbDelFamiliaGrupo,
                                           sbAdicionaTodos},
                     cbPesquisaFamiliaGrupo, edPesquisaFamiliaGrupo, dbgFamiliaGrupo},
          std::tuple{std::vector<QWidget*>{sbInsMaterial, sbEditMaterial, sbDelMaterial},
                     cbPesquisaMaterial, edPesquisaMaterial, dbgMaterial}}) {
        auto* linha = new QHBoxLayout;
        for (QWidget* b : botoes)
            linha->addWidget(b);
        linha->addStretch();
        linha->addWidget(escolha);
        linha->addWidget(texto);
        coluna->addLayout(linha);
        // The equal stretch of 1 makes the two grids share the spare height.
        coluna->addWidget(grade, 1);
    }

    // The lower grid follows the family/group the clerk stands on.
    dsGrupoFornecedor.listen([this](plat::DataEvent ev, plat::Field*) {
        // Each of these events can change which pair is current, or leave none, so the material
        // query is reopened with the new keys.
        if (ev == plat::DataEvent::Opened || ev == plat::DataEvent::Scrolled ||
            ev == plat::DataEvent::Closed || ev == plat::DataEvent::DataChanged)
            AtualizaGridMaterial();
    });
    dsMaterialFornecedor.listen([this](plat::DataEvent ev, plat::Field*) {
        // The other events can change whether a material row exists, which decides the Modifica
        // and Exclui buttons. A change within a field does not, so it is left out.
        if (ev != plat::DataEvent::FieldChanged && ev != plat::DataEvent::UpdateRecord)
            AtualizaBotoesFornecimento();
    });
    // No query is open yet, so this first call leaves the buttons that need a row disabled.
    AtualizaBotoesFornecimento();
}

// Defined here and not in the header because the unique_ptr members need the complete Pesquisa
// type to delete it.
AbaFornecimento::~AbaFornecimento() = default;

// Creates the upper half of the tab. The buttons come first because the menu entries copy their
// pointers.
void AbaFornecimento::montaFamiliaGrupo(QWidget* pagina) {
    sbInsFamiliaGrupo =
        botaoAba("sbInsFamiliaGrupo", "&Adiciona", "Adiciona Família/Grupo", pagina);
    sbEditFamiliaGrupo =
        botaoAba("sbEditFamiliaGrupo", "&Modifica", "Modifica Família/Grupo", pagina);
    sbDelFamiliaGrupo = botaoAba("sbDelFamiliaGrupo", "&Exclui", "Exclui Família/Grupo", pagina);
    sbAdicionaTodos =
        botaoAba("sbAdicionaTodos", "Adicionar &Todos", "Adiciona Todas Famílias/Grupos", pagina);
    cbPesquisaFamiliaGrupo = new plat::ComboBox(QStringLiteral("cbPesquisaFamiliaGrupo"), pagina);
    edPesquisaFamiliaGrupo = new plat::Edit(QStringLiteral("edPesquisaFamiliaGrupo"), pagina);
    dbgFamiliaGrupo = new plat::DBGrid(QStringLiteral("dbgFamiliaGrupo"), pagina);
    dbgFamiliaGrupo->setColumns({{QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("Família"), 60},
                                 {QStringLiteral("DESCRICAO_FAMILIA"), QStringLiteral("Nome"), 220},
                                 {QStringLiteral("CODIGO_GRUPO"), QStringLiteral("Grupo"), 60},
                                 {QStringLiteral("DESCRICAO_GRUPO"), QStringLiteral("Nome"), 220}});
    dbgFamiliaGrupo->setReadOnly(true);
    dbgFamiliaGrupo->setDataSource(&dsGrupoFornecedor);
    dbgFamiliaGrupo->onTitleClick = forms::CliqueTituloGrid;
    dbgFamiliaGrupo->onDblClick = [this](QWidget&) {
        // A double click reaches the grid whatever the button's state, so the check keeps a
        // read-only supplier from being edited this way.
        if (sbEditFamiliaGrupo->isEnabled())
            sbEditFamiliaGrupoClick();
    };
    // The order here is the order of the chooser's items, and its index selects the column. The
    // first entry is the one ReiniciaPesquisas returns to.
    pesquisaGrupo_ = std::make_unique<Pesquisa>(
        cbPesquisaFamiliaGrupo, edPesquisaFamiliaGrupo, qryGrupoFornecedor,
        std::vector<Pesquisa::Coluna>{{"Código Família", "CODIGO_FAMILIA", true},
                                      {"Descrição Família", "DESCRICAO_FAMILIA", false},
                                      {"Código Grupo", "CODIGO_GRUPO", true},
                                      {"Descrição Grupo", "DESCRICAO_GRUPO", false}});

    pmFamiliaGrupo = new plat::PopupMenu(QStringLiteral("pmFamiliaGrupo"), pagina);
    itensDoMenu(pmFamiliaGrupo,
                {{"miAdicionaFamiliaGrupo", "Adiciona", "Ins", sbInsFamiliaGrupo},
                 {"miModificaFamiliaGrupo", "Modifica", "Enter", sbEditFamiliaGrupo},
                 {"miExcluiFamiliaGrupo", "Exclui", "Ctrl+Del", sbDelFamiliaGrupo},
                 {"miAdicionaTodos", "Adiciona Todos", "", sbAdicionaTodos}});
    plat::attachPopup(dbgFamiliaGrupo, pmFamiliaGrupo);

    sbInsFamiliaGrupo->onClick = [this](QWidget&) { sbInsFamiliaGrupoClick(); };
    sbEditFamiliaGrupo->onClick = [this](QWidget&) { sbEditFamiliaGrupoClick(); };
    sbDelFamiliaGrupo->onClick = [this](QWidget&) { sbDelFamiliaGrupoClick(); };
    sbAdicionaTodos->onClick = [this](QWidget&) { sbAdicionaTodosClick(); };
}

// Same pattern as the upper half, but bound to the material query and its own menu.
void AbaFornecimento::montaMaterial(QWidget* pagina) {
    sbInsMaterial = botaoAba("sbInsMaterial", "Adiciona", "Adiciona Material", pagina);
    sbEditMaterial = botaoAba("sbEditMaterial", "Modifica", "Modifica Material", pagina);
    sbDelMaterial = botaoAba("sbDelMaterial", "Exclui", "Exclui Material(is)", pagina);
    cbPesquisaMaterial = new plat::ComboBox(QStringLiteral("cbPesquisaMaterial"), pagina);
    edPesquisaMaterial = new plat::Edit(QStringLiteral("edPesquisaMaterial"), pagina);
    dbgMaterial = new plat::DBGrid(QStringLiteral("dbgMaterial"), pagina);
    dbgMaterial->setColumns(
        {{QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Material"), 70},
         {QStringLiteral("NOME_MATERIAL"), QStringLiteral("Descrição Material"), 220},
         {QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"), QStringLiteral("Fabricante"), 90},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Material Fornecedor"), 220},
         {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und."), 40}});
    dbgMaterial->setReadOnly(true);
    // sbDelMaterialClick works from the selected rows, not from the current one, so it depends on
    // this setting.
    dbgMaterial->setMultiSelect(true);
    dbgMaterial->setDataSource(&dsMaterialFornecedor);
    dbgMaterial->onTitleClick = forms::CliqueTituloGrid;
    dbgMaterial->onDblClick = [this](QWidget&) {
        if (sbEditMaterial->isEnabled())
            sbEditMaterialClick();
    };
    pesquisaMaterial_ = std::make_unique<Pesquisa>(
        cbPesquisaMaterial, edPesquisaMaterial, qryMaterialFornecedor,
        std::vector<Pesquisa::Coluna>{{"Código Material", "CODIGO_MATERIAL", true},
                                      {"Descrição Material", "NOME_MATERIAL", false}});

    pmMaterial = new plat::PopupMenu(QStringLiteral("pmMaterial"), pagina);
    itensDoMenu(pmMaterial, {{"miAdicionaMaterial", "Adiciona", "Ins", sbInsMaterial},
                             {"miModificaMaterial", "Modifica", "Enter", sbEditMaterial},
                             {"miExcluiMaterial", "Exclui", "Ctrl+Del", sbDelMaterial}});
    plat::attachPopup(dbgMaterial, pmMaterial);

    sbInsMaterial->onClick = [this](QWidget&) { sbInsMaterialClick(); };
    sbEditMaterial->onClick = [this](QWidget&) { sbEditMaterialClick(); };
    sbDelMaterial->onClick = [this](QWidget&) { sbDelMaterialClick(); };
}

// ---------------------------------------------------------------- grids

void AbaFornecimento::Abre() {
    // No pair is asked for, so the reload falls to the last row when it locates nothing; the move
    // to the first row then puts the clerk at the top of the list.
    AtualizaGridFamiliaGrupo(fornecedor_.CodigoFornecedor(), {}, {});
    if (!qryGrupoFornecedor.isEmpty())
        qryGrupoFornecedor.first();
}

void AbaFornecimento::Fecha() {
    qryMaterialFornecedor.close();
    qryGrupoFornecedor.close();
}

// Reads a column of the current pair. It returns null when the query is closed or empty, which
// callers use as the sign that no row is current.
QVariant AbaFornecimento::campoGrupo(const char* nome) const {
    if (!qryGrupoFornecedor.active() || qryGrupoFornecedor.isEmpty())
        return {};
    return varianteAba(qryGrupoFornecedor.fieldByName(QString::fromLatin1(nome)).value());
}

// Both keys are read as arguments, before the other overload closes the query; read afterwards
// they would be null and the position lost.
void AbaFornecimento::AtualizaGridFamiliaGrupo() {
    AtualizaGridFamiliaGrupo(fornecedor_.CodigoFornecedor(), campoGrupo("CODIGO_FAMILIA"),
                             campoGrupo("CODIGO_GRUPO"));
}

void AbaFornecimento::AtualizaGridFamiliaGrupo(const QVariant& fornecedor, const QVariant& familia,
                                               const QVariant& grupo) {
    // Kept for sbEditFamiliaGrupoClick, which looks here after its form closes to learn which pair
    // the grid was last asked to stand on.
    gravado_ = {fornecedor, familia, grupo};
    // The query is closed, given its parameter and opened again so that rows stored since the last
    // read appear. With no match for the three keys, the last row becomes current.
    qryGrupoFornecedor.close();
    qryGrupoFornecedor.paramByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .setValue(valorAba(fornecedor));
    qryGrupoFornecedor.open();
    if (!qryGrupoFornecedor.locate(QStringLiteral("CODIGO_FORNECEDOR;CODIGO_FAMILIA;CODIGO_GRUPO"),
                                   {valorAba(fornecedor), valorAba(familia), valorAba(grupo)}))
        qryGrupoFornecedor.last();
}

// Keeps the clerk on the same material when it is still listed. After a move to another pair it
// normally is not, and the grid starts at its first row.
void AbaFornecimento::AtualizaGridMaterial() {
    QVariant atual;
    if (qryMaterialFornecedor.active() && !qryMaterialFornecedor.isEmpty())
        atual = varianteAba(
            qryMaterialFornecedor.fieldByName(QStringLiteral("CODIGO_MATERIAL")).value());
    reabreMaterial(campoGrupo("CODIGO_FORNECEDOR"), atual, false);
}

void AbaFornecimento::AtualizaGridMaterial(const QVariant& fornecedor, const QVariant& material) {
    reabreMaterial(fornecedor, material, true);
}

// Common end of both reloads. The family and group are always taken from the upper grid's current
// row, while the supplier comes from the caller; ultimaSeFaltar decides where to stand when the
// material is not found.
void AbaFornecimento::reabreMaterial(const QVariant& fornecedor, const QVariant& material,
                                     bool ultimaSeFaltar) {
    qryMaterialFornecedor.close();
    qryMaterialFornecedor.paramByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .setValue(valorAba(fornecedor));
    qryMaterialFornecedor.paramByName(QStringLiteral("CODIGO_FAMILIA"))
        .setValue(valorAba(campoGrupo("CODIGO_FAMILIA")));
    qryMaterialFornecedor.paramByName(QStringLiteral("CODIGO_GRUPO"))
        .setValue(valorAba(campoGrupo("CODIGO_GRUPO")));
    qryMaterialFornecedor.open();
    if (!qryMaterialFornecedor.locate(QStringLiteral("CODIGO_FORNECEDOR;CODIGO_MATERIAL"),
                                      {valorAba(fornecedor), valorAba(material)})) {
        if (ultimaSeFaltar)
            qryMaterialFornecedor.last();
        else
            qryMaterialFornecedor.first();
    }
    AtualizaBotoesFornecimento();
}
// Each level needs the one before it: not read-only, then a current pair, then a material. For a
// pair with no materials yet, Adiciona is enabled below while Modifica and Exclui are not.
void AbaFornecimento::AtualizaBotoesFornecimento() {
    const bool livre = !fornecedor_.SomenteLeitura();
    const bool temGrupo = qryGrupoFornecedor.active() && !qryGrupoFornecedor.isEmpty();
    const bool temMaterial = qryMaterialFornecedor.active() && !qryMaterialFornecedor.isEmpty();
    sbInsFamiliaGrupo->setEnabled(livre);
    sbAdicionaTodos->setEnabled(livre);
    sbEditFamiliaGrupo->setEnabled(livre && temGrupo);
    sbDelFamiliaGrupo->setEnabled(livre && temGrupo);
    sbInsMaterial->setEnabled(livre && temGrupo);
    sbEditMaterial->setEnabled(livre && temGrupo && temMaterial);
    sbDelMaterial->setEnabled(livre && temGrupo && temMaterial);
}

// Resets the choosers alone; any text already typed stays in the boxes.
void AbaFornecimento::ReiniciaPesquisas() {
    pesquisaGrupo_->reinicia();
    pesquisaMaterial_->reinicia();
}

void AbaFornecimento::FocaPesquisa() {
    if (edPesquisaFamiliaGrupo->isEnabled() && edPesquisaFamiliaGrupo->isVisible())
        edPesquisaFamiliaGrupo->setFocus();
}

// ---------------------------------------------------------------- families and groups

void AbaFornecimento::sbInsFamiliaGrupoClick() {
    // A pair hangs on the supplier's code, so the supplier row has to be stored before the code is
    // read. A refusal ends the action with no form opened.
    if (!fornecedor_.GravaAntesDoSatelite())
        return;
    const QVariant codigo = fornecedor_.CodigoFornecedor();
    if (codigo.isNull())
        return;
    auto* editor = plat::Form::create<TF_Entidade2_Fornecedor_Grupo>(*this, pagina_->window());
    frame::LiberaJanela libera(editor);
    // The two -1 values stand in for family and group, since a new pair has neither yet; true asks
    // for insertion.
    editor->PreparaDetalhe(codigo.toDouble(), -1, -1, true);
    editor->showModal();
}

void AbaFornecimento::sbEditFamiliaGrupoClick() {
    // The three keys are copied now because the form can reload the grid through this object and
    // move the current row.
    const QVariant fornecedor = campoGrupo("CODIGO_FORNECEDOR");
    const QVariant familia = campoGrupo("CODIGO_FAMILIA");
    const QVariant grupo = campoGrupo("CODIGO_GRUPO");
    if (fornecedor.isNull())
        return;
    auto* editor = plat::Form::create<TF_Entidade2_Fornecedor_Grupo>(*this, pagina_->window());
    frame::LiberaJanela libera(editor);
    // Emptied so that anything found in it afterwards was put there by a reload during the form.
    gravado_.clear();
    // Back on the row: the pair saved when the editor changed it.
    struct Volta {
        // Does its work in the destructor, so the grid is reloaded whether the form closes
        // normally or an exception leaves the method.
        AbaFornecimento& aba;
        std::vector<QVariant> lembrada;
        ~Volta() {
            // For a pair opened as supplier 10, family 3, group 5 and reloaded by the form as 10,
            // 3, 7, the grid returns to group 7; with no reload it returns to group 5. The vector
            // is a copy because the call below assigns gravado_ anew, which would disturb
            // references into it.
            const std::vector<QVariant> chave = aba.gravado_.empty() ? lembrada : aba.gravado_;
            // A destructor is noexcept by default, so an exception escaping from the reload would
            // end the program.
            try {
                aba.AtualizaGridFamiliaGrupo(chave[0], chave[1], chave[2]);
            } catch (...) {
            }
        }
    } volta{*this, {fornecedor, familia, grupo}};
    editor->PreparaDetalhe(fornecedor.toDouble(), familia.toDouble(), grupo.toDouble(), false);
    editor->showModal();
}

// Deletes the current pair, but only once the supplier has no materials in it and the clerk has
// confirmed.
void AbaFornecimento::sbDelFamiliaGrupoClick() {
    const QVariant fornecedor = campoGrupo("CODIGO_FORNECEDOR");
    if (fornecedor.isNull())
        return;
    // Collected once and used by both the count and the DELETE, so the pair that was checked is
    // the pair that is removed.
    const std::vector<std::pair<QString, plat::Value>> chaves = {
        {QStringLiteral("CODIGO_FORNECEDOR"), valorAba(fornecedor)},
        {QStringLiteral("CODIGO_FAMILIA"), valorAba(campoGrupo("CODIGO_FAMILIA"))},
        {QStringLiteral("CODIGO_GRUPO"), valorAba(campoGrupo("CODIGO_GRUPO"))}};
    // The supplier's material rows are joined to MATERIAL to find their family and group, as the
    // condition is on that table's columns.
    const int materiais = contagemAba(
        QStringLiteral("SELECT COUNT(*)\n"
                       "  FROM TALDA_MAT.MATERIAL_FORNECEDOR MF\n"
                       "  JOIN TALDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL\n"
                       " WHERE MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                       "   AND M.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
                       "   AND M.CODIGO_GRUPO = :CODIGO_GRUPO"),
        chaves);
    if (materiais > 0) {
        frame::erro(QStringLiteral("É necessario excluir os materiais! "));
        return;
    }
    if (plat::messageBox(QStringLiteral("Deseja excluir esta linha?"), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::Query del;
    del.setName(QStringLiteral("qryDelGrupoFornecedor"));
    del.sql().setText(QStringLiteral(
        "DELETE FROM TALDA_MAT.GRUPO_FORNECEDOR\n"
        " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
        "   AND CODIGO_GRUPO = :CODIGO_GRUPO"));
    for (const auto& [nome, v] : chaves)
        del.paramByName(nome).setValue(v);
    try {
        del.execSql();
    } catch (...) {
        // Shows what the database now holds, standing on the same pair if it is there, before the
        // error goes on to the caller.
        AtualizaGridFamiliaGrupo();
        throw;
    }
    // The deleted pair can no longer be located, so null keys are passed and the grid settles on
    // its last row.
    AtualizaGridFamiliaGrupo(fornecedor, {}, {});
}

void AbaFornecimento::sbAdicionaTodosClick() {
    if (!fornecedor_.GravaAntesDoSatelite())
        return;
    // Checked after the save, since the code of a new supplier may exist only from then on.
    if (fornecedor_.CodigoFornecedor().isNull())
        return;
    auto* dialogo =
        plat::Form::create<TF_Entidade2_Fornecedor_Grupo_Adiciona>(*this, pagina_->window());
    frame::LiberaJanela libera(dialogo);
    dialogo->showModal();
}

QVariant AbaFornecimento::CodigoFornecedorDaAba() const {
    return fornecedor_.CodigoFornecedor();
}

// ---------------------------------------------------------------- materials

void AbaFornecimento::sbInsMaterialClick() {
    // Offers two ways to add materials. After ruling out a pair with no materials and one whose
    // materials are all linked, Yes includes the missing ones at once and No opens the form for a
    // single material.
    const QVariant fornecedor = campoGrupo("CODIGO_FORNECEDOR");
    if (fornecedor.isNull())
        return;
    const QString familia = campoGrupo("DESCRICAO_FAMILIA").toString();
    const QString grupo = campoGrupo("DESCRICAO_GRUPO").toString();
    const std::vector<std::pair<QString, plat::Value>> chaves = {
        {QStringLiteral("CODIGO_FORNECEDOR"), valorAba(fornecedor)},
        {QStringLiteral("CODIGO_FAMILIA"), valorAba(campoGrupo("CODIGO_FAMILIA"))},
        {QStringLiteral("CODIGO_GRUPO"), valorAba(campoGrupo("CODIGO_GRUPO"))}};
    // Counts the pair's materials for any supplier, which separates an empty group from one this
    // supplier already has in full.
    if (contagemAba(QStringLiteral("SELECT COUNT(*) FROM TALDA_MAT.MATERIAL M\n"
                                   " WHERE M.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
                                   "   AND M.CODIGO_GRUPO = :CODIGO_GRUPO"),
                    chaves) == 0) {
        frame::erro(
            QStringLiteral("Não existe materiais cadastrados pertencentes a família %1 e grupo %2")
                .arg(familia, grupo));
        return;
    }
    // Shares its condition with the bulk INSERT, so both look at the same set: with 12 materials
    // in the group and 12 already linked, the count is 0 and there is nothing to offer.
    if (contagemAba(QStringLiteral("SELECT COUNT(*)\n") + kCondicaoFaltantes, chaves) == 0) {
        frame::erro(QStringLiteral("Todos os materiais desta família/grupo já foram adicionados"));
        return;
    }
    if (plat::messageDlg(
            QStringLiteral(
                "Deseja incluir todos os materiais pertencentes a família %1 e grupo %2 ?")
                .arg(familia, grupo),
            plat::MsgType::Information, plat::Btn::YesNo) == plat::mrYes) {
        incluiTodosMateriais(fornecedor);
        return;
    }
    abreDetalheMaterial({}, true);
}

// Each new row draws its own sequence number, copies the material's unit, and starts with the
// material's own code, as text, for the supplier's code. The NOT EXISTS condition leaves out
// materials already linked.
QString AbaFornecimento::SqlIncluiTodosMateriais() {
    return QStringLiteral(
               "INSERT INTO TALDA_MAT.MATERIAL_FORNECEDOR\n"
               "       (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
               "CODIGO_MATERIAL,\n"
               "        CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR)\n"
               "SELECT NEXTVAL('TALDA_MAT.SQ_MATERIAL_FORNECEDOR'), "
               ":CODIGO_FORNECEDOR, M.CODIGO_MATERIAL,\n"
               "       M.CODIGO_UNIDADE_MEDIDA, CAST(M.CODIGO_MATERIAL AS VARCHAR)\n") +
           kCondicaoFaltantes;
}

// One statement adds them all, so a refusal adds none, and the party's work
// waiting in the same transaction is left as it was. Stored, they are
// committed with it, as the clerk's Yes asked.
bool AbaFornecimento::incluiTodosMateriais(const QVariant& fornecedor) {
    plat::Database& db = frame::db();
    plat::Query ins;
    ins.setName(QStringLiteral("qryIncluiMateriais"));
    ins.sql().setText(SqlIncluiTodosMateriais());
    ins.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(valorAba(fornecedor));
    ins.paramByName(QStringLiteral("CODIGO_FAMILIA"))
        .setValue(valorAba(campoGrupo("CODIGO_FAMILIA")));
    ins.paramByName(QStringLiteral("CODIGO_GRUPO")).setValue(valorAba(campoGrupo("CODIGO_GRUPO")));
    try {
        // Only database errors are turned into a message and false; any other exception goes on to
        // the caller.
        ins.execSql();
    } catch (const plat::DbError& e) {
        frame::erro(QStringLiteral("Nenhum material foi incluído.\r") + e.serverMessage());
        return false;
    }
    // Nothing is committed while commits are held or when no transaction is open. If a commit
    // function has been set, it takes the place of the plain commit.
    if (db.inTransaction() && !forms::TF_DetailGrid2::commitsHeld()) {
        if (forms::TF_DetailGrid2::commitCallersTransaction)
            forms::TF_DetailGrid2::commitCallersTransaction(db);
        else
            db.commit();
    }
    // No single material stands for the whole inclusion, so null is passed and the grid goes to
    // its last row.
    AtualizaGridMaterial(fornecedor, {});
    return true;
}

// Opens the material form for the current pair, either to insert or to change the given material.
void AbaFornecimento::abreDetalheMaterial(const QVariant& material, bool insere) {
    const QVariant fornecedor = campoGrupo("CODIGO_FORNECEDOR");
    auto* editor = plat::Form::create<TF_Entidade2_Fornecedor_Material>(*this, pagina_->window());
    frame::LiberaJanela libera(editor);
    // Set before the form is prepared and shown, because ModificandoMaterial answers from it. The
    // value remains after the form closes, until the next opening.
    modifica_ = insere ? 0 : 1;
    // A null material is passed as -1, as happens when inserting.
    editor->PreparaDetalhe(fornecedor.toDouble(), campoGrupo("CODIGO_FAMILIA").toDouble(),
                           campoGrupo("CODIGO_GRUPO").toDouble(),
                           material.isNull() ? -1 : material.toDouble(), insere);
    editor->showModal();
}

void AbaFornecimento::sbEditMaterialClick() {
    if (!qryMaterialFornecedor.active() || qryMaterialFornecedor.isEmpty())
        return;
    // Supplier and material are both copied from the material row before the form opens, since a
    // reload meanwhile would change the current row.
    const QVariant fornecedor =
        varianteAba(qryMaterialFornecedor.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
    const QVariant material =
        varianteAba(qryMaterialFornecedor.fieldByName(QStringLiteral("CODIGO_MATERIAL")).value());
    // Returns to the edited material once the form has closed, also when an exception leaves the
    // method. If that material is gone, the last row becomes current.
    struct Volta {
        AbaFornecimento& aba;
        QVariant fornecedor, material;
        ~Volta() {
            // As with the pair's form, nothing may escape a destructor, so a failed reload is
            // dropped.
            try {
                aba.AtualizaGridMaterial(fornecedor, material);
            } catch (...) {
            }
        }
    } volta{*this, fornecedor, material};
    abreDetalheMaterial(material, false);
}

void AbaFornecimento::sbDelMaterialClick() {
    // Confirmation comes first and the selection is looked at afterwards, so a Yes with no row
    // selected ends in the notice below.
    if (plat::messageDlg(QStringLiteral("Deseja excluir o(s) registro(s)?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    const std::vector<plat::Bookmark> selecionadas = dbgMaterial->selectedRows();
    if (selecionadas.empty()) {
        frame::informa(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) materiais(es) !"));
        dbgMaterial->setFocus();
        return;
    }
    // The column's position is the same for every row, so it is found once before the loop.
    const int coluna = qryMaterialFornecedor.fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
    QStringList codigos;
    for (const plat::Bookmark& b : selecionadas) {
        // Reading by row number leaves the current record where it is. A bookmark whose row is not
        // found gives a negative number and is passed over.
        const int linha = qryMaterialFornecedor.findRow(b);
        if (linha >= 0)
            codigos << QString::number(qryMaterialFornecedor.valueAt(linha, coluna).toInt());
    }
    plat::Query del;
    del.setName(QStringLiteral("qryDelMaterialFornecedor"));
    del.sql().setText(
        QStringLiteral("DELETE FROM TALDA_MAT.MATERIAL_FORNECEDOR\n"
                       " WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                       "   AND CODIGO_MATERIAL = ANY(CAST(:CODIGOS AS numeric[]))"));
    del.paramByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .setValue(valorAba(campoGrupo("CODIGO_FORNECEDOR")));
    // Builds an array literal so that one parameter carries any number of codes: 101 and 205
    // become {101,205}. With no codes left the text is {}, an empty array, and ANY matches no row.
    del.paramByName(QStringLiteral("CODIGOS"))
        .setAsString(QLatin1Char('{') + codigos.join(QLatin1Char(',')) + QLatin1Char('}'));
    try {
        del.execSql();
    } catch (...) {
        // Reloads while keeping the current material if it is still there, then lets the error
        // continue.
        AtualizaGridMaterial();
        throw;
    }
    // The removed rows cannot be returned to, so the null material sends the grid to its last
    // remaining row.
    AtualizaGridMaterial(campoGrupo("CODIGO_FORNECEDOR"), {});
}

}  // namespace roles
