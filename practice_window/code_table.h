#pragma once
// The columns of a code-table file, as every window that loads one names
// them: the character, its code, the edition, the remark, the decomposition
// and the pinyin.

#include <QStringList>

const QStringList& codeTableColumns();
