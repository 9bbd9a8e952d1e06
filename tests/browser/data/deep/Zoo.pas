unit Zoo;
{* Animals in a class tree five levels deep. Only the first two levels are
   shown at first; the deeper branches open from their glyphs. The beast
   TЗверь has a Windows-1251 name, and so has its member Рычать. }

interface

type
  TAnimal = class(TObject)
  {* Any animal. }
  public
    procedure Eat;
    {* Eats. }
  end;

  TMammal = class(TAnimal)
  {* A mammal. }
  end;

  TCarnivore = class(TMammal)
  {* Eats meat. }
  end;

  TFeline = class(TCarnivore)
  {* A cat. }
  end;

  TLion = class(TFeline)
  {* A lion. }
  end;

  TTiger = class(TFeline)
  {* A tiger. }
  end;

  TCanine = class(TCarnivore)
  {* A dog. }
  end;

  TWolf = class(TCanine)
  {* A wolf. }
  end;

  THerbivore = class(TMammal)
  {* Eats plants. }
  end;

  TBird = class(TAnimal)
  {* A bird. }
  end;

  TEagle = class(TBird)
  {* An eagle. }
  end;

  TЗверь = class(TCarnivore)
  {* A beast with a Windows-1251 name. }
  public
    procedure Sleep;
    {* Sleeps until it is hungry again; a beast sleeps most of the day. }
    procedure Wake;
    {* Wakes up and looks around for something to eat. }
    procedure Hunt;
    {* Hunts: waits, creeps closer and runs at the prey. }
    procedure Hide;
    {* Hides in the grass so that nothing sees it. }
    procedure Drink;
    {* Drinks at the river when nothing else is there. }
    procedure Groom;
    {* Cleans its fur, which takes a long time. }
    procedure Play;
    {* Plays with the young ones of its group. }
    procedure Mark;
    {* Marks the borders of the ground it holds. }
    procedure Rest;
    {* Rests in the shade when the sun is high. }
    procedure Roam;
    {* Walks the borders of its ground at night. }
    procedure Рычать;
    {* Roars, the last member of the page. }
  end;

implementation

end.
