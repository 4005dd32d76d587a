/*
 * Builds the button row and menu under a supplier's satellite list and decides whether an action
 * may go on. Button, menu shortcut and double click all end in the button's click, which hands the
 * operation to the caller's acao. PreparaSatelite stores the supplier before the list is read
 * again, since the list depends on the stored supplier.
 */
#include "roles/SateliteFornecedor.h"

#include <QBoxLayout>

#include "ui/Buttons.h"
#include "ui/DBGrid.h"
#include "ui/Menus.h"

namespace roles {

BotoesSatelite MontaBotoesSatelite(QWidget* pagina, QBoxLayout* layout, plat::DBGrid* grade,
                                   const QString& prefixo,
                                   std::function<void(OperacaoSatelite)> acao, bool semAcelerador) {
    auto* menu = new plat::PopupMenu(QStringLiteral("pm") + prefixo, pagina);
    const auto botao = [&](const char* nome, const char* texto, const char* atalho,
                           OperacaoSatelite operacao) {
        QString legenda = QString::fromUtf8(texto);
        if (semAcelerador)
            legenda.remove(QLatin1Char('&'));
        auto* b = new plat::SpeedButton(QStringLiteral("btn") + QString::fromLatin1(nome) + prefixo,
                                        legenda, pagina);
        b->onClick = [acao, operacao](QWidget&) { acao(operacao); };
        // The menu item goes through the button and checks it first, so disabling the button also
        // stops its shortcut.
        menu->addItem(QStringLiteral("mi") + QString::fromLatin1(nome) + prefixo, legenda,
                      QString::fromLatin1(atalho), [b] {
                          if (b->isEnabled())
                              b->click();
                      });
        layout->addWidget(b);
        return b;
    };
    BotoesSatelite b;
    b.adiciona = botao("Adiciona", "&Adiciona", "Ins", OperacaoSatelite::Novo);
    b.modifica = botao("Modifica", "&Modifica", "Return", OperacaoSatelite::Altera);
    b.exclui = botao("Exclui", "&Exclui", "Ctrl+Del", OperacaoSatelite::Exclui);
    layout->addStretch();
    plat::attachPopup(grade, menu);
    // The pointer is copied because b is a local that ends with this function.
    grade->onDblClick = [m = b.modifica](QWidget&) { m->click(); };
    return b;
}

bool PreparaSatelite(FornecedorDaAba& fornecedor, plat::Query& lista,
                     const std::function<void()>& abre, OperacaoSatelite operacao) {
    if (!fornecedor.GravaAntesDoSatelite())
        return false;
    // Before the first save the list was read for no supplier.
    if (abre)
        abre();
    // A new record needs no row, so an empty list is accepted for Novo alone; the other operations
    // need an open list with a row.
    return operacao == OperacaoSatelite::Novo || (lista.active() && !lista.isEmpty());
}

}  // namespace roles
