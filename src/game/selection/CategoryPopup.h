#pragma once
// Builds the hub's category popup (hidden) under its canvas; names of the nodes scripts reach are in
// SelectModNames.h. The popup holds four items, one per category of the catalog.
namespace engine {
class Node;
}
class PopupSelectModCategory;
class SelectModSceneController;

PopupSelectModCategory* BuildCategoryPopup(engine::Node* canvas, SelectModSceneController* controller);
