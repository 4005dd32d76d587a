#pragma once

#include <QString>

// The statements of the payable title record: the list's query as designed
// and the update object's insert, modify and delete.
namespace payables::sql {

QString ListaTitulos();
QString InsereTitulo();
QString ModificaTitulo();
QString ExcluiTitulo();
QString Empresas();

}  // namespace payables::sql
