import type { ReactNode } from 'react';
import { Navigate, type RouteObject } from 'react-router';
import { createLazyChunk } from '../lazy/createLazyChunk';
import { Placeholder } from '../views/Placeholder';
import { RequireLogin } from './RequireLogin';

const Home = createLazyChunk(() => import('../views/HomeView'), { name: 'Home', fallback: <div aria-busy="true" /> });
const Analytics = createLazyChunk(() => import('../views/AnalyticsView'), { name: 'Analytics' });
const LadderBuilder = createLazyChunk(() => import('../views/LadderBuilderView'), { name: 'LadderBuilder' });
const MarketChartsView = createLazyChunk(() => import('../views/MarketChartsView'), { name: 'MarketChartsView' });
const KitGallery = createLazyChunk(() => import('../../kit/gallery/KitGallery'), { name: 'KitGallery' });
const LiveStatusPreview = createLazyChunk(() => import('../views/LiveStatusPreview'), { name: 'LiveStatusPreview' });

const loginOnly = (element: ReactNode) => <RequireLogin>{element}</RequireLogin>;

export function routeTable({ withKitGallery }: { withKitGallery: boolean }): RouteObject[] {
  const routes: RouteObject[] = [
    { path: '/entry', element: <Placeholder view="entry" /> },
    { path: '/', element: loginOnly(<Home />) },
    { path: '/analytics', element: loginOnly(<Analytics />) },
    { path: '/ladder-builder', element: <LadderBuilder /> },
    { path: '/market', element: loginOnly(<Placeholder view="market" />) },
    { path: '/singleLadder', element: <Placeholder view="single-ladder" /> },
    { path: '/marketView', element: <Placeholder view="market-view" /> },
    { path: '/marketCharts', element: <MarketChartsView /> },
    { path: '/matrix', element: <Placeholder view="matrix" /> },
    { path: '*', element: <Navigate to="/" replace /> },
  ];
  return withKitGallery
    ? [...routes, { path: '/kit-gallery', element: <KitGallery /> }, { path: '/live-status', element: <LiveStatusPreview /> }]
    : routes;
}
