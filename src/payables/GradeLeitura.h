#pragma once

#include <initializer_list>
#include <utility>

#include "db/DataSource.h"
#include "ui/DBGrid.h"

namespace payables {

// A grid that only shows: its columns are (field, caption) pairs in order.
plat::DBGrid* GradeLeitura(const char* nome, QWidget* pai, plat::DataSource* ds,
                           std::initializer_list<std::pair<const char*, const char*>> colunas);

}  // namespace payables
