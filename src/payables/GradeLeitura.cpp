#include "payables/GradeLeitura.h"

namespace payables {

plat::DBGrid* GradeLeitura(const char* nome, QWidget* pai, plat::DataSource* ds,
                           std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto* g = new plat::DBGrid(QString::fromLatin1(nome), pai);
    std::vector<plat::GridColumn> lista;
    for (const auto& [campo, titulo] : colunas) {
        plat::GridColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        c.readOnly = true;
        lista.push_back(c);
    }
    g->setColumns(std::move(lista));
    g->setReadOnly(true);
    g->setDataSource(ds);
    return g;
}

}  // namespace payables
