// Resource ids of the toolkit's tree expand and collapse boxes (complete BMP files, RCDATA).
#pragma once

#define IDR_TREE_BOX_MINUS_9 30900
#define IDR_TREE_BOX_PLUS_9 30901
#define IDR_TREE_BOX_MINUS_11 30902
#define IDR_TREE_BOX_PLUS_11 30903
